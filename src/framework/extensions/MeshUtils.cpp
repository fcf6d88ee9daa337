/*
 * Recolours a mesh by copying its data, overwriting both colours of each vertex and building a new
 * mesh from the result.
 */
#include "framework/extensions/MeshUtils.h"

#include "engine/render/mesh/Mesh.h"

std::shared_ptr<const Mesh> MeshUtils::ChangeVertexColors(const Mesh& mesh, Color color) {
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(Math::RoundToInt(Math::Clamp01(channel) * 255));
    };
    // Red 1 at alpha 0.2 is stored as 51, and so is the alpha.
    const std::array premultiplied{byte(color.r * color.a), byte(color.g * color.a), byte(color.b * color.a),
                                   byte(color.a)};
    MeshData data = mesh.Data();
    for (MeshVertex& vertex : data.vertices) vertex.color = vertex.pulseColor = premultiplied;
    return std::make_shared<const Mesh>(std::move(data));
}
