#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

// The bare triangles of one shape, before it is placed and painted. Triangles run clockwise seen from outside.
// The named shapes are centred on the origin, with y as their axis.
class Surface {
public:
    struct Corner {
        Vector3 position;
        Vector3 normal;
        // How much of its colour shows; glows fade by it.
        float strength = 1;
    };
    // How a profile is swept about the y axis. An arc short of 360 degrees is centred on +z.
    struct Sweep {
        int sides = 12;
        float arc = 360;
        bool smooth = false;
    };

    // `taper` scales the top face in x and z.
    static Surface Box(Vector3 size, float bevel = 0, Vector2 taper = {1, 1});
    // The outline is (x, z), in either direction, and may be concave.
    static Surface Prism(std::vector<Vector2> outline, float height, float taper = 1);
    static Surface Star(int points, float radius, float innerRadius, float height);
    // The profile is (radius, y), from the bottom up the outside.
    static Surface Lathe(std::span<const Vector2> profile, Sweep sweep);
    static Surface Cylinder(float radius, float topRadius, float height, float bevel, Sweep sweep);
    static Surface Sphere(float radius, int rings, Sweep sweep);
    // The upper half of a sphere, standing on the origin.
    static Surface Dome(float radius, int rings, Sweep sweep);
    static Surface Torus(float radius, float thickness, int rings, Sweep sweep);
    static Surface Tube(std::span<const Vector3> path, float radius, float endRadius, int sides);

    // Flat, facing up.
    static Surface Plane(Vector2 size);
    static Surface Disc(float radius, float innerRadius, Sweep sweep);
    // At full strength within `core` (a share of the radius), fading to nothing at the rim.
    static Surface Glow(float radius, float core, Sweep sweep);
    // A rectangle that fades to nothing over `blur` beyond its edges.
    static Surface SoftPlane(Vector2 size, float blur);
    // An open cone that hangs from the origin and fades on its way down.
    static Surface Beam(float radius, float topRadius, float length, Sweep sweep);

    const std::vector<Corner>& Corners() const { return _corners; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    Bounds GetBounds() const;

    // Drops the faces that lie flat at the very bottom.
    void RemoveUnderside();
    void AddBackFaces();

private:
    using Outline = std::vector<Vector3>;
    static Surface Loft(const std::vector<Outline>& outlines);
    void AddFace(Outline outline);
    void AddStrip(std::span<const Corner> lower, std::span<const Corner> upper);

    std::vector<Corner> _corners;
    std::vector<std::uint32_t> _indices;
};
