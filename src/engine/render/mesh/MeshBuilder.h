#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/Mesh.h"

class Surface;

enum class Finish {
    Lit,    // takes light and shade
    Neon,   // shows its colour as it is
    Light,  // adds its colour to what lies behind
};

// A direction across a shape, from 0 to 1: along an axis, away from the y axis, or clockwise around it (for arcs).
enum class Across { X, Y, Z, Out, Around };

// How a shape is coloured. Any alpha below 1 makes it see-through.
struct Coat {
    Color color;
    Finish finish = Finish::Lit;
    Paint paint = Paint::None;
    // The colour at the far end of a gradient.
    std::optional<Color> to;
    Across along = Across::Y;
    // The colour it swings to and back, `rate` times a second.
    std::optional<Color> pulse;
    float rate = 1;
    float phase = 0;
    // The direction in which the material's fill reveals it.
    std::optional<Across> fill;
};

// Collects coloured shapes, or whole meshes, into one mesh.
class MeshBuilder {
public:
    // Returns the part's index; throws when there are too many.
    int AddPart(MeshPart part);
    // `placement` leads into the space of the part, and may mirror.
    void Add(const Surface& surface, const Coat& coat, const Matrix& placement = Matrix(1), int part = 0);
    // Adds a mesh of a single part, with the material's colours baked in.
    void Add(const Mesh& mesh, const Material& material, const Matrix& placement);

    MeshData& Data() { return _data; }
    MeshData Take() { return std::move(_data); }

private:
    void AddTriangles(std::vector<std::uint32_t>& to, const std::vector<std::uint32_t>& indices,
                      const Matrix& placement) const;

    MeshData _data;
};
