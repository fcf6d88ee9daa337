/*
 * Turns surfaces and finished meshes into packed vertices and two triangle lists, solid and
 * blended, that grow together in one MeshData. Both ways of adding append the indices first,
 * offset by the current vertex count, and then the vertices those indices mean. A Placer carries
 * positions, normals and swell directions through the placement, while small helpers squeeze
 * directions and colours into bytes.
 */
#include "engine/render/mesh/MeshBuilder.h"

#include <stdexcept>

#include "engine/core/reflection/Type.h"
#include "engine/render/mesh/Surface.h"

namespace {

using Direction = std::array<std::int8_t, 3>;
using Channels = std::array<std::uint8_t, 4>;

// Rounds to a symmetric range: -1 gives -127, 0.5 gives 64, and -128 does not occur, so Unpack can
// divide by 127 and stay within -1 to 1.
std::int8_t Signed(float value) { return static_cast<std::int8_t>(std::lround(Math::Clamp(value, -1.0f, 1.0f) * 127)); }
std::uint8_t Unsigned(float value) { return static_cast<std::uint8_t>(std::lround(Math::Clamp01(value) * 255)); }
Direction Pack(Vector3 direction) { return {Signed(direction.x), Signed(direction.y), Signed(direction.z)}; }
Vector3 Unpack(Direction direction) { return Vector3(direction[0], direction[1], direction[2]) / 127.0f; }

// Colour is multiplied by its alpha here, to suit a blend that adds the source as it is. Red 1 at
// alpha 0.5 and strength 0.5 becomes 64, with alpha 64. Light stores alpha 0, so nothing of the
// background is taken away.
Channels Premultiplied(Color color, float strength, Finish finish) {
    const float alpha = color.a * strength;
    return {Unsigned(color.r * alpha), Unsigned(color.g * alpha), Unsigned(color.b * alpha),
            Unsigned(finish == Finish::Light ? 0 : alpha)};
}

Channels Tinted(Channels color, Color tint) {
    return {Unsigned(color[0] * tint.r / 255), Unsigned(color[1] * tint.g / 255), Unsigned(color[2] * tint.b / 255),
            color[3]};
}

// From -1 to 1 on each axis on which the box has any size.
Vector3 PlaceIn(const Bounds& box, Vector3 point) {
    const auto share = [](float offset, float extent) { return extent > 1e-5f ? offset / extent : 0; };
    return {share(point.x - box.center.x, box.extents.x), share(point.y - box.center.y, box.extents.y),
            share(point.z - box.center.z, box.extents.z)};
}

// Where each corner lies in a direction, from 0 for the first to 1 for the last.
std::vector<float> Measure(const Surface& surface, Across across) {
    std::vector<float> places;
    for (const Surface::Corner& corner : surface.Corners()) {
        const Vector3 point = corner.position;
        switch (across) {
            case Across::X: places.push_back(point.x); break;
            case Across::Y: places.push_back(point.y); break;
            case Across::Z: places.push_back(point.z); break;
            case Across::Out: places.push_back(std::hypot(point.x, point.z)); break;
            // The angle is 0 at positive z and jumps between pi and -pi at negative z, so an arc
            // has to stay clear of that line for its places to run evenly.
            case Across::Around: places.push_back(std::atan2(point.x, point.z)); break;
        }
    }
    if (places.empty()) return places;
    const auto [first, last] = std::ranges::minmax(places);
    for (float& place : places) place = Math::InverseLerp(first, last, place);
    return places;
}

bool IsBlended(const Surface& surface, const Coat& coat) {
    return coat.finish == Finish::Light || coat.color.a < 1 || coat.to.value_or(Color{}).a < 1 ||
           coat.pulse.value_or(Color{}).a < 1 ||
           std::ranges::any_of(surface.Corners(), [](const Surface::Corner& corner) { return corner.strength < 1; });
}

// Carries points and directions through one placement.
class Placer {
public:
    explicit Placer(const Matrix& placement) : _placement(placement), _turn(placement) {
        // Normals need the inverse transpose to stay upright on an unevenly stretched surface:
        // under a scale of (2, 1, 1), (1, 1, 0) leads to (0.5, 1, 0). A flattened placement has no
        // inverse, so the identity stays. This has to run before the columns below lose their
        // scale.
        if (glm::determinant(_turn) != 0) _normals = glm::transpose(glm::inverse(_turn));
        for (int axis = 0; axis < 3; ++axis) _turn[axis] = Math::Normalized(_turn[axis]);
    }

    void Place(MeshVertex& vertex, Vector3 position, Vector3 normal, Vector3 swell) const {
        vertex.position = Times(_placement, position) + Vector3(_placement[3]);
        vertex.normal = Pack(glm::normalize(Times(_normals, normal)));
        // Not brought to length 1, because the swell of a box corner such as (1, 1, 0) is longer.
        // Turned by 45 degrees it can become (1.41, 0, 0), which Pack clamps to 1.
        vertex.swell = Pack(Times(_turn, swell));
    }

private:
    // Spelled out, as the library's product is slow enough in a debug build to hold up loading.
    template <class M>
    static Vector3 Times(const M& matrix, Vector3 v) {
        const auto &x = matrix[0], &y = matrix[1], &z = matrix[2];
        return {x.x * v.x + y.x * v.y + z.x * v.z, x.y * v.x + y.y * v.y + z.y * v.z,
                x.z * v.x + y.z * v.y + z.z * v.z};
    }

    Matrix _placement;
    glm::mat3 _turn;
    glm::mat3 _normals{1};
};

}  // namespace

int MeshBuilder::AddPart(MeshPart part) {
    if (_data.parts.size() == Mesh::MaxParts) throw DataError("a model holds at most 31 parts");
    _data.parts.push_back(std::move(part));
    return static_cast<int>(_data.parts.size()) - 1;
}

void MeshBuilder::Add(const Surface& surface, const Coat& coat, const Matrix& placement, int part) {
    // Has to come before the vertices go in, because the vertex count at this moment is the offset
    // of the new indices. One faint corner or colour sends the whole surface to the blended list.
    AddTriangles(IsBlended(surface, coat) ? _data.blended : _data.solid, surface.Indices(), placement);

    const Placer placer(placement);
    const Bounds box = surface.GetBounds();
    const std::vector<float> gradient = coat.to ? Measure(surface, coat.along) : std::vector<float>();
    const std::vector<float> fill = coat.fill ? Measure(surface, *coat.fill) : std::vector<float>();
    MeshVertex vertex;
    vertex.lit = Signed(coat.finish == Finish::Lit);
    vertex.part = static_cast<std::uint8_t>(part);
    vertex.paint = static_cast<std::uint8_t>(coat.paint);
    vertex.pulsePhase = Unsigned(Math::Repeat(coat.phase, 1));
    // Unsigned multiplies by 255 again, so the byte is the rate counted in steps, rounded, and
    // stops at 255 steps.
    vertex.pulseRate = Unsigned(coat.rate / MeshVertex::PulseRateStep / 255);

    for (std::size_t i = 0; i < surface.Corners().size(); ++i) {
        const Surface::Corner& corner = surface.Corners()[i];
        const Color color = coat.to ? Math::Lerp(coat.color, *coat.to, gradient[i]) : coat.color;
        placer.Place(vertex, corner.position, corner.normal, PlaceIn(box, corner.position));
        vertex.color = Premultiplied(color, corner.strength, coat.finish);
        vertex.pulseColor = coat.pulse ? Premultiplied(*coat.pulse, corner.strength, coat.finish) : vertex.color;
        if (coat.fill) vertex.fill = Signed(fill[i]);
        _data.vertices.push_back(vertex);
    }
}

void MeshBuilder::Add(const Mesh& mesh, const Material& material, const Matrix& placement) {
    if (mesh.Parts().size() > 1) throw std::invalid_argument("A mesh with moving parts cannot be merged");
    AddTriangles(_data.solid, mesh.Data().solid, placement);
    AddTriangles(_data.blended, mesh.Data().blended, placement);

    const Placer placer(placement);
    const auto paints = material.Paints();
    for (MeshVertex vertex : mesh.Data().vertices) {
        placer.Place(vertex, vertex.position, Unpack(vertex.normal), Unpack(vertex.swell));
        vertex.color = Tinted(vertex.color, paints[vertex.paint]);
        vertex.pulseColor = Tinted(vertex.pulseColor, paints[vertex.paint]);
        // The tint is already in the colours; keeping the old index would apply that paint a
        // second time.
        vertex.paint = 0;
        _data.vertices.push_back(vertex);
    }
}

// For vertices that are about to be added.
void MeshBuilder::AddTriangles(std::vector<std::uint32_t>& to, const std::vector<std::uint32_t>& indices,
                               const Matrix& placement) const {
    const auto first = static_cast<std::uint32_t>(_data.vertices.size());
    // A mirrored placement turns triangles inside out, so the second and third index trade places:
    // with 10 vertices present, 0, 1, 2 is added as 10, 12, 11.
    const int mirrored = glm::determinant(glm::mat3(placement)) < 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        to.insert(to.end(), {first + indices[i], first + indices[i + 1 + mirrored], first + indices[i + 2 - mirrored]});
    }
}
