/*
 * Draws what a QuadBatcher has gathered, batch by batch in its order, with one draw call for each
 * that has quads. Draw sets the state they share; the inner Draw picks the shader by kind, uploads
 * the quads and draws them through an index buffer common to all. Colours are blended as
 * premultiplied, and the state changed here is put back for whoever draws next.
 */
#include "engine/render/flat/FlatPipeline.h"

#include <GLES3/gl3.h>

#include <bit>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

// Positions pass through unchanged, so they must arrive in clip space. The flat outputs are not
// interpolated; all four corners carry the same values.
constexpr const char* VertexSource = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutlineColor;
layout(location = 4) in vec4 aParameters;
layout(location = 5) in vec2 aCore;
out vec2 uv;
out vec4 color;
flat out vec4 outlineColor;
flat out vec4 parameters;
flat out vec2 core;
void main() {
    gl_Position = aPosition;
    uv = aUv;
    color = aColor;
    outlineColor = aOutlineColor;
    parameters = aParameters;
    core = aCore;
})";

// A shape is all that lies within a radius (parameters.x) of its core, a box around the origin of uv. Its lengths are
// counted in widths of the edge.
constexpr const char* FragmentPrelude = R"(
in vec2 uv;
in vec4 color;
flat in vec4 outlineColor;
flat in vec4 parameters;
flat in vec2 core;
uniform sampler2D image;
out vec4 result;
float Depth(float rise) { return parameters.x - length(max(abs(vec2(uv.x, uv.y - rise)) - core, 0.0)); }
float Coverage(float depth) { return smoothstep(-0.5, 0.5, depth); }
)";

constexpr const char* PlainBody = "result = color;";

// The edge lies where coverage is one half. With a radius of 2 and an empty core, a point at
// distance 2 gets 0.5, and one at 1.5 or nearer gets 1.
constexpr const char* GlowBody = "result = color * Coverage(Depth(0.0));";

// parameters.yzw are the outline, the lip and the highlight. The last two are what a raised and a lowered copy of the
// face leave uncovered.
constexpr const char* ShapeBody = R"(
    float depth = Depth(0.0);
    float face = Coverage(depth - parameters.y);
    float lip = max(face - Coverage(Depth(parameters.z) - parameters.y), 0.0);
    float highlight = max(face - Coverage(Depth(-parameters.w) - parameters.y), 0.0);
    result = color * face + outlineColor * (Coverage(depth) - face);
    float brightness = max(color.r, max(color.g, color.b));
    result.rgb += max(color.a - color.rgb, 0.0) * (0.55 * brightness * brightness * highlight) - color.rgb * (0.33 * lip);
)";

// parameters.xy take the distance field to coverage.
constexpr const char* GlyphBody =
    "result = color * clamp(texture(image, uv).r * parameters.x + parameters.y, 0.0, 1.0);";

// parameters.x is the loss of saturation.
constexpr const char* PictureBody = R"(
    vec4 texel = texture(image, uv);
    result = color * vec4(mix(texel.rgb, vec3(dot(texel.rgb, vec3(0.3, 0.59, 0.11))), parameters.x), texel.a);
)";

Shader FlatShader(const char* name, const char* body) {
    return {name, VertexSource, std::string(FragmentPrelude) + "void main() {" + body + "}"};
}

// The offset counts within the buffer bound to GL_ARRAY_BUFFER at the time of the call, so the
// vertex buffer has to be bound first.
void DescribeAttribute(GLuint location, GLint floats, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offset));
}

}  // namespace

FlatPipeline::FlatPipeline()
    : _plain(FlatShader("plain", PlainBody)),
      _glow(FlatShader("glow", GlowBody)),
      _shape(FlatShader("shape", ShapeBody)),
      _glyph(FlatShader("glyph", GlyphBody)),
      _picture(FlatShader("picture", PictureBody)) {}

FlatPipeline::~FlatPipeline() {
    // BindBuffers makes all three objects together, so one test stands for them all.
    if (_vertexArray == 0) return;
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertices);
    glDeleteBuffers(1, &_indices);
}

void FlatPipeline::Draw(const QuadBatcher& batcher) {
    BindBuffers();
    // The source is added whole and its alpha only dims what lies behind. A colour with alpha 0
    // therefore purely adds light.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (batcher.DepthTested()) glEnable(GL_DEPTH_TEST);
    // Quads may be hidden by what is already in the depth buffer, but do not hide each other
    // through it; their order decides.
    glDepthMask(GL_FALSE);

    for (const QuadBatcher::Batch& batch : batcher.Batches())
        if (!batch.Quads().empty()) Draw(batch);

    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    // The last batch may have been opaque and have turned blending off.
    glEnable(GL_BLEND);
    // Otherwise an index buffer bound later elsewhere would replace the one in this vertex array.
    glBindVertexArray(0);
}

void FlatPipeline::BindBuffers() {
    if (_vertexArray != 0) {
        glBindVertexArray(_vertexArray);
        // The vertex array remembers the attributes and the index buffer, but not this binding,
        // which the upload in Draw needs.
        glBindBuffer(GL_ARRAY_BUFFER, _vertices);
        return;
    }
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    // Bound after the vertex array, which records it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    DescribeAttribute(0, 4, offsetof(FlatVertex, position));
    DescribeAttribute(1, 2, offsetof(FlatVertex, uv));
    DescribeAttribute(2, 4, offsetof(FlatVertex, color));
    DescribeAttribute(3, 4, offsetof(FlatVertex, outlineColor));
    DescribeAttribute(4, 4, offsetof(FlatVertex, parameters));
    DescribeAttribute(5, 2, offsetof(FlatVertex, core));
}

void FlatPipeline::ReserveIndices(std::size_t quads) {
    if (quads <= _indexedQuads) return;
    // Rounded up to a power of two so that growing batches seldom rebuild it: 300 quads make room
    // for 512. The pattern does not depend on the quads, so it stays valid for smaller batches;
    // quad 1 uses corners 4, 5, 6 and 4, 6, 7.
    _indexedQuads = std::bit_ceil(quads);
    std::vector<GLuint> indices;
    for (GLuint quad = 0; quad < _indexedQuads; ++quad)
        for (const GLuint corner : {0, 1, 2, 0, 2, 3}) indices.push_back(quad * 4 + corner);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
}

void FlatPipeline::Draw(const QuadBatcher::Batch& batch) {
    ShaderFor(batch.material.kind).Use();
    // Goes to unit 0, which is also what the sampler `image` reads, as uniforms start at zero and
    // none is set here.
    if (batch.material.texture) batch.material.texture->Bind();
    if (batch.material.kind == FlatMaterial::Kind::Opaque)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);

    const std::span<const FlatQuad> quads = batch.Quads();
    const int count = static_cast<int>(quads.size());
    ReserveIndices(count);
    // New storage for each batch lets the driver keep the old one for draws still under way, and
    // lets the indices start from vertex 0 again.
    glBufferData(GL_ARRAY_BUFFER, quads.size_bytes(), quads.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT, nullptr);
    Engine::Get<Renderer>().CountDraw(count * 2);
}

Shader& FlatPipeline::ShaderFor(FlatMaterial::Kind kind) {
    switch (kind) {
        case FlatMaterial::Kind::Glow: return _glow;
        case FlatMaterial::Kind::Shape: return _shape;
        case FlatMaterial::Kind::Glyph: return _glyph;
        case FlatMaterial::Kind::Picture: return _picture;
        case FlatMaterial::Kind::Opaque:
        // Both use the plain shader; only the blending that Draw switches sets them apart.
        case FlatMaterial::Kind::Translucent: break;
    }
    return _plain;
}
