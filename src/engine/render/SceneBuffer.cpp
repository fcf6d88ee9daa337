/*
 * Lets a world be drawn at one size and shown at another. Begin binds a corner of an offscreen
 * texture that is at least as large as asked, and CopyOut draws that corner over the viewport of
 * whatever framebuffer the caller has bound in between. Blending is the caller's choice too.
 */
#include "engine/render/SceneBuffer.h"

#include <GLES3/gl3.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace {

// One triangle covers the viewport without a vertex buffer: vertices 0, 1 and 2 land at (-1, -1),
// (3, -1) and (-1, 3), and the excess is clipped.
constexpr const char* VertexSource = R"(
uniform vec4 area;  // the size that was drawn in texels, and the size of a texel
out vec2 texel;

void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    texel = corner * area.xy;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";

// Smoothing finds the direction of an edge from four neighbours and blurs along it, never across. On the software
// renderer that costs a fifth of what multisampling does.
constexpr const char* FragmentSource = R"(
uniform sampler2D scene;
uniform vec4 area;
in vec2 texel;
out vec4 result;

vec2 Inside(vec2 at) { return clamp(at, vec2(0.5), area.xy - 0.5); }
vec4 Sample(vec2 at) { return textureLod(scene, Inside(at) * area.zw, 0.0); }
float Brightness(vec2 offset) { return dot(texelFetch(scene, ivec2(Inside(texel + offset)), 0).rg, vec2(0.4, 0.6)); }

void main() {
#ifdef SMOOTH
    float rising = Brightness(vec2(1, 1)) - Brightness(vec2(-1, -1));
    float falling = Brightness(vec2(1, -1)) - Brightness(vec2(-1, 1));
    vec2 along = vec2(falling - rising, falling + rising);
    along *= 0.75 * inversesqrt(dot(along, along) + 0.01);
    result = 0.5 * (Sample(texel + along) + Sample(texel - along));
#else
    result = Sample(texel);
#endif
})";

}  // namespace

struct SceneBuffer::Program {
    explicit Program(const std::string& defines) : shader("scene buffer", VertexSource, defines + FragmentSource) {}

    Shader shader;
    // Must stay below shader, which its initialiser uses.
    int area = shader.Uniform("area");
};

SceneBuffer::SceneBuffer() = default;
SceneBuffer::~SceneBuffer() = default;

void SceneBuffer::Begin(int width, int height) {
    if (!_texture) _texture = std::make_unique<RenderTexture>(width, height);
    // Each side grows separately: 800 by 600, asked for 400 by 900, becomes 800 by 900.
    if (_texture->Width() < width || _texture->Height() < height) {
        _texture =
            std::make_unique<RenderTexture>(std::max(width, _texture->Width()), std::max(height, _texture->Height()));
    }
    _width = width;
    _height = height;
    _texture->BindAsTarget();
    glViewport(0, 0, width, height);
}

void SceneBuffer::CopyOut(bool smoothEdges) {
    std::unique_ptr<Program>& program = smoothEdges ? _smoothing : _plain;
    if (!program) program = std::make_unique<Program>(smoothEdges ? "#define SMOOTH\n" : "");
    program->shader.Use();
    // Texel sizes come from the whole texture: with 400 of 800 texels drawn, sampling ends near u
    // = 0.5.
    glUniform4f(program->area, _width, _height, 1.0f / _texture->Width(), 1.0f / _texture->Height());
    _texture->Bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
}
