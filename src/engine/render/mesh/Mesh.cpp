/*
 * Holds a model's triangles and rigid parts, poses the parts, and puts the geometry on the GPU on
 * demand. LoadAsset turns markup into a mesh; the constructor checks the part count and derives
 * links, bounds and the fill flag from the data. RestPose chains part matrices from parent to
 * child, adding each part's own motion through a small cache. The coarse version and the GL
 * buffers are made lazily behind const methods, in mutable fields without locks.
 */
#include "engine/render/mesh/Mesh.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <stdexcept>
#include <utility>

#include "engine/markup/Markup.h"
#include "engine/render/mesh/Pieces.h"

namespace {

// Applies to the vertex array and the array buffer bound at the time, so both must be bound first.
void DescribeAttribute(GLuint location, GLint size, GLenum type, GLboolean normalized, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalized, sizeof(MeshVertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

// A club at 540x960 is drawn at about 4 pixels a unit, and at 2.7 to 3 when zoomed out as far as it goes.
const float Mesh::CoarseScale = 3.2f;
const float Mesh::CoarseError = 2;

Matrix MeshPart::MotionAt(double time) const {
    // One full swing per 1/rate seconds: at rate 1 and phase 0, the wave peaks at 0.25 s and is
    // back to zero at 0.5 s.
    const auto wave = static_cast<float>(std::sin((time * rate + phase) * 2 * std::numbers::pi));
    // Wrapped to one turn in double precision before narrowing to float, so that a spin stays
    // smooth after a long time.
    const Vector3 spun(glm::mod(glm::dvec3(spin) * time, 360.0));
    return Math::Compose(bob * wave, Math::Euler(spun + swing * wave), Vector3(1));
}

std::shared_ptr<Mesh> Mesh::LoadAsset(const std::string& path) {
    const Element element = LoadMarkup(path);
    if (element.name != "Model") element.place.Fail("expected <Model>, found <" + element.name + ">");
    const auto model = std::make_shared<Pieces::Model>();
    ReadMarkup(Pieces::Model::StaticType(), model.get(), element);
    // The mesh is all that is needed of it from now on.
    ForgetMarkup(path);
    try {
        return Pieces::Assemble({model});
    } catch (const DataError& error) {
        // Rethrown at the element's place, so the error points into the content file.
        element.place.Fail(error.what());
    }
}

Mesh::Mesh(MeshData data) : _data(std::move(data)) {
    if (_data.parts.empty() || _data.parts.size() > MaxParts) throw std::invalid_argument("A mesh has 1 to 32 parts");
    for (std::size_t i = 0; i < _data.parts.size(); ++i) {
        const MeshPart& part = _data.parts[i];
        _links[i] = {static_cast<std::uint8_t>(part.parent), part.MovesByItself()};
    }
    // NaN equals no time, so the first request for each part works out its matrix. Meshes without
    // moving parts keep this list empty.
    if (std::ranges::any_of(Links(), &Link::movesByItself))
        _motions.assign(_data.parts.size(), {std::numeric_limits<double>::quiet_NaN(), Matrix(1)});
    // A mesh without vertices keeps its default bounds and has no fill.
    if (_data.vertices.empty()) return;
    // A builder grows its lists by doubling, and a mesh lives as long as the game.
    _data.vertices.shrink_to_fit();
    _data.solid.shrink_to_fit();
    _data.blended.shrink_to_fit();

    std::array<Matrix, MaxParts> pose;
    // The root is the identity, so vertices of part 0 need no matrix below. Parts that move by
    // themselves are measured as they stand at time 0.
    RestPose(Matrix(1), 0, pose);
    Vector3 min(std::numeric_limits<float>::max()), max = -min;
    for (const MeshVertex& vertex : _data.vertices) {
        const Vector3 point =
            vertex.part == 0 ? vertex.position : Vector3(pose.at(vertex.part) * Vector4(vertex.position, 1));
        min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
        _hasFill |= vertex.fill >= 0;
    }
    _bounds = Bounds::FromCorners(min, max);
}

Mesh::~Mesh() {
    // Never uploaded, so there is nothing to delete and no GL context is needed.
    if (_vertexArray == 0) return;
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(_buffers.size(), _buffers.data());
}

void Mesh::SetCoarse(std::shared_ptr<const Mesh> coarse) {
    if (coarse && coarse->Parts().size() != Parts().size())
        throw std::invalid_argument("A coarse mesh has other parts");
    _coarse = std::move(coarse);
    // An explicit coarse mesh, or null, also cancels a maker still waiting.
    _makeCoarse = {};
}

const Mesh* Mesh::Coarse() const {
    if (_makeCoarse) {
        // Once, even if it throws.
        const auto make = std::exchange(_makeCoarse, {});
        const_cast<Mesh*>(this)->SetCoarse(make());
    }
    return _coarse.get();
}

// One pass is enough because a parent's matrix is finished before its children read it. `pose`
// needs room for at least as many matrices as there are parts.
void Mesh::RestPose(const Matrix& root, double time, std::span<Matrix> pose) const {
    pose[0] = root;
    for (std::size_t i = 1; i < _data.parts.size(); ++i) {
        const MeshPart& part = _data.parts[i];
        pose[i] = pose[part.parent] * Math::Compose(part.position, part.rotation, Vector3(1));
        if (_links[i].movesByItself) pose[i] *= MotionAt(i, time);
    }
}

// Remembers just the latest time for each part, so the returned matrix is overwritten when the
// same part is asked for at another time.
const Matrix& Mesh::MotionAt(std::size_t part, double time) const {
    Motion& motion = _motions[part];
    if (motion.time != time) motion = {time, _data.parts[part].MotionAt(time)};
    return motion.matrix;
}

unsigned Mesh::VertexArray(void (*enableCopies)()) const {
    if (_vertexArray == 0) Upload();
    // The flag is set only when a function is passed, so a plain first call doesn't use up the one
    // chance to enable copies.
    if (enableCopies && !std::exchange(_copiesEnabled, true)) {
        glBindVertexArray(_vertexArray);
        enableCopies();
    }
    return _vertexArray;
}

void Mesh::Upload() const {
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(_buffers.size(), _buffers.data());

    glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, std::span(_data.vertices).size_bytes(), _data.vertices.data(), GL_STATIC_DRAW);
    DescribeAttribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, position));
    // Four bytes though the normal has three: the fourth is `lit`, which normalising turns from
    // 127 into 1. `swell` carries `fill` in the same way.
    DescribeAttribute(1, 4, GL_BYTE, GL_TRUE, offsetof(MeshVertex, normal));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(MeshVertex, color));
    DescribeAttribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(MeshVertex, pulseColor));
    DescribeAttribute(4, 4, GL_BYTE, GL_TRUE, offsetof(MeshVertex, swell));
    // Part, paint, pulse phase and pulse rate together, not normalised, so the shader gets their
    // values as 0 to 255.
    DescribeAttribute(5, 4, GL_UNSIGNED_BYTE, GL_FALSE, offsetof(MeshVertex, part));

    // Both lists share one buffer, so the blended triangles start at the index solid.size().
    std::vector<std::uint32_t> indices = _data.solid;
    indices.insert(indices.end(), _data.blended.begin(), _data.blended.end());
    // The vertex array records this binding, so it has to be made while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
}
