// The pieces of a model that are shapes.

#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/mesh/Pieces.h"
#include "engine/render/mesh/Surface.h"

namespace Pieces {
namespace {

// The checks below use this to refuse values that the surface code would divide by or index with.
void Require(bool holds, const char* complaint) {
    if (!holds) throw DataError(complaint);
}

// How finely a shape is made: as written, or, for a model's coarse version, with as few steps around and along it as
// keep each within Mesh::CoarseError pixels of the round they stand for.
struct Fineness {
    bool smooth = false;
    // Pixels per unit of the shape's own space; 0 for as written.
    float pixelsPerUnit = 0;

    bool Coarse() const { return pixelsPerUnit > 0; }

    // How many straight steps sweep `degrees` of a circle of that radius, from `least` up to as many as written.
    int Steps(int written, float radius, float degrees, int least) const {
        // Keeps the clamp's range in order when fewer steps are written than the least, such as
        // one ring where two are asked for.
        least = std::min(least, written);
        if (!Coarse()) return written;
        // A chord of a circle of radius r strays r(1 - cos(a/2)) from an arc of a radians.
        const float stray = Mesh::CoarseError / (radius * pixelsPerUnit);
        // The stray is a share of the radius. From 1 on, the whole circle is within the permitted
        // error, and past 2 the arc cosine would have no value.
        if (stray >= 1) return least;
        // Solves the chord formula for the angle. A stray of 0.1 permits 0.902 radians a step, so
        // a full circle takes 6.97 steps, rounded up to 7, or fewer if fewer were written.
        const float step = 2 * std::acos(1 - stray);
        return Math::Clamp(Math::CeilToInt(glm::radians(degrees) / step), least, written);
    }

    // A bevel moves a box's edge in by (1 - 1/sqrt 2) of its width.
    float Bevel(float written) const {
        // At 10 pixels per unit, a bevel of 0.1 moves the edge by 0.29 pixels. It is kept or
        // dropped whole, never narrowed.
        return Coarse() && written * (1 - std::numbers::sqrt2_v<float> / 2) * pixelsPerUnit < Mesh::CoarseError
                   ? 0
                   : written;
    }

    // Smaller than the outline may stray.
    bool Unseen(const Surface& surface) const {
        const Vector3 size = surface.GetBounds().Size();
        // The longest side decides, so a long thin rod stays.
        return Coarse() && std::max({size.x, size.y, size.z}) * pixelsPerUnit < Mesh::CoarseError;
    }
};

}  // namespace

// A subclass makes its surface about its own origin; Build then places it, trims it and picks its
// colours for the copy at hand.
class Solid : public Piece {
    REFLECTED(Solid);

protected:
    virtual Surface Make(const Fineness& fineness) const = 0;

    void Build(MeshBuilder& builder, const Setting& setting) const override {
        // Subclasses judge sizes in their own space, so the placement's scale goes into the
        // pixels: scaled by 3, 10 pixels per unit become 30. Joints carry no scale, so the
        // placement within a part still has all of it. Zero stays zero, which means as written.
        const Fineness fineness{setting.smooth, setting.pixelsPerUnit * Mesh::LargestScale(setting.placement)};
        Surface surface = Make(fineness);
        // Only the shape is left out; the part it belongs to has been added already, so the part
        // numbers match those of the full version.
        if (fineness.Unseen(surface)) return;
        Matrix placement = setting.placement;
        // The lift is in the shape's own space, so it is scaled and turned with it: a cylinder of
        // height 2 has its lowest point at -1 and rises by 1.
        if (Stands()) placement = glm::translate(placement, {0, -surface.GetBounds().Min().y, 0});
        // Back faces come before the underside is removed, so that a plane lying on the ground
        // loses the one that looks down.
        if (_twoSided) surface.AddBackFaces();
        // Only the piece's own turn is looked at. A turn about y leaves the underside flat, so it
        // does not count as a tilt.
        if (Stands() && !IsTilted()) surface.RemoveUnderside();

        Coat coat = setting.coat;
        // With two colours, copy 3 takes the second. The list has at least one entry, as a piece
        // replaces it only with a list that is not empty; pulses may be empty and are tested
        // first.
        coat.color = setting.colors[setting.copy % setting.colors.size()];
        if (!setting.pulses.empty()) coat.pulse = setting.pulses[setting.copy % setting.pulses.size()];
        coat.phase += setting.phaseStep * setting.copy;
        builder.Add(surface, coat, placement, setting.part);
    }

    bool _twoSided = false;
};
DESCRIBE(Solid) { type.Base<Piece>().Field("twoSided", &Solid::_twoSided); }

class Box : public Solid {
    REFLECTED(Box);

private:
    Surface Make(const Fineness& fineness) const override {
        return Surface::Box(_size, fineness.Bevel(_bevel), _taper);
    }

    Vector3 _size{1};
    float _bevel = 0;
    // The scale of the top in x and z against the bottom; 1 keeps the walls upright.
    Vector2 _taper{1};
};
DESCRIBE(Box) {
    type.Base<Solid>().Field("size", &Box::_size).Field("bevel", &Box::_bevel).Field("taper", &Box::_taper);
}

class Prism : public Solid {
    REFLECTED(Prism);

private:
    void Check() { Require(_points.size() >= 3, "needs three points or more"); }
    // The points are used as written, with no circle to make coarser.
    Surface Make(const Fineness&) const override { return Surface::Prism(_points, _height, _taper); }

    std::vector<Vector2> _points;
    float _height = 1;
    // Scales the top outline about the axis; 0 brings it to a point.
    float _taper = 1;
};
DESCRIBE(Prism) {
    type.Base<Solid>()
        .Field("points", &Prism::_points)
        .Field("height", &Prism::_height)
        .Field("taper", &Prism::_taper)
        .AfterLoad(&Prism::Check);
}

class Star : public Solid {
    REFLECTED(Star);

private:
    void Check() { Require(_points >= 2, "needs two points or more"); }
    Surface Make(const Fineness&) const override {
        // Left out, the inner radius follows the outer one: a radius of 2 gives 0.9.
        return Surface::Star(_points, _radius, _inner.value_or(_radius * 0.45f), _height);
    }

    int _points = 5;
    float _radius = 1;
    std::optional<float> _inner;
    float _height = 0;
};
DESCRIBE(Star) {
    type.Base<Solid>()
        .Field("points", &Star::_points)
        .Field("radius", &Star::_radius)
        .Field("inner", &Star::_inner)
        .Field("height", &Star::_height)
        .AfterLoad(&Star::Check);
}

class Plane : public Solid {
    REFLECTED(Plane);

private:
    Surface Make(const Fineness&) const override {
        // The soft rim lies outside the size: a size of 1 with a blur of 0.25 covers 1.5.
        return _blur > 0 ? Surface::SoftPlane(_size, _blur) : Surface::Plane(_size);
    }

    Vector2 _size{1};
    float _blur = 0;
};
DESCRIBE(Plane) { type.Base<Solid>().Field("size", &Plane::_size).Field("blur", &Plane::_blur); }

// A shape swept about an axis.
class Round : public Solid {
    REFLECTED(Round);

protected:
    explicit Round(int sides, int rings = 1) : _sides(sides), _rings(rings) {}
    // About the y axis, at its widest radius.
    Surface::Sweep Sweep(const Fineness& fineness, float radius) const {
        // A full turn needs three sides to enclose anything, while an open arc can do with one.
        // The widest radius is passed because a larger circle needs more steps for the same error.
        return {fineness.Steps(_sides, radius, _arc, _arc < 360 ? 1 : 3), _arc, fineness.smooth};
    }
    // Across the profile, around a circle of that radius.
    int Rings(const Fineness& fineness, float radius, float degrees, int least) const {
        // The degrees are those of the profile's own curve: 180 for a sphere, 90 for a dome, 360
        // for the tube of a torus.
        return fineness.Steps(_rings, radius, degrees, least);
    }

    float _radius = 1;
    int _sides;
    int _rings;

private:
    void Check() {
        // Coarse versions stay within the upper limits too, since Steps never returns more than
        // was written.
        Require(_sides >= (_arc < 360 ? 1 : 3) && _sides <= 128 && _rings >= 1 && _rings <= 64,
                "takes 3 to 128 sides and 1 to 64 rings");
        Require(_arc > 0 && _arc <= 360, "takes an arc of up to 360 degrees");
    }

    float _arc = 360;
};
DESCRIBE(Round) {
    type.Base<Solid>()
        .Field("radius", &Round::_radius)
        .Field("sides", &Round::_sides)
        .Field("rings", &Round::_rings)
        .Field("arc", &Round::_arc)
        .AfterLoad(&Round::Check);
}

class Cylinder : public Round {
    REFLECTED(Cylinder);
    Cylinder() : Round(10) {}

protected:
    // Empty for a straight cylinder, whose top then follows the radius.
    std::optional<float> _top;

private:
    Surface Make(const Fineness& fineness) const override {
        const float top = _top.value_or(_radius);
        return Surface::Cylinder(_radius, top, _height, fineness.Bevel(_bevel),
                                 Sweep(fineness, std::max(_radius, top)));
    }

    float _height = 1;
    float _bevel = 0;
};
DESCRIBE(Cylinder) {
    type.Base<Round>()
        .Field("top", &Cylinder::_top)
        .Field("height", &Cylinder::_height)
        .Field("bevel", &Cylinder::_bevel);
}

// The top radius of 0 also caps the bevel at 0 in Surface::Cylinder, so the point stays sharp
// unless a top is given.
class Cone : public Cylinder {
    REFLECTED(Cone);
    Cone() { _top = 0; }
};
DESCRIBE(Cone) { type.Base<Cylinder>(); }

class Sphere : public Round {
    REFLECTED(Sphere);
    Sphere() : Round(8, 5) {}

private:
    Surface Make(const Fineness& fineness) const override {
        // Two rings at least: with one, the profile would run straight from pole to pole along the
        // axis and enclose nothing.
        return Surface::Sphere(_radius, Rings(fineness, _radius, 180, 2), Sweep(fineness, _radius));
    }
};
DESCRIBE(Sphere) { type.Base<Round>(); }

class Dome : public Round {
    REFLECTED(Dome);
    Dome() : Round(8, 3) {}

private:
    Surface Make(const Fineness& fineness) const override {
        // One ring is enough here, which makes the dome a cone.
        return Surface::Dome(_radius, Rings(fineness, _radius, 90, 1), Sweep(fineness, _radius));
    }
};
DESCRIBE(Dome) { type.Base<Round>(); }

class Torus : public Round {
    REFLECTED(Torus);
    Torus() : Round(16, 4) {}

private:
    Surface Make(const Fineness& fineness) const override {
        // The radius reaches the middle of the tube and the thickness is its diameter, so a radius
        // of 1 and a thickness of 0.4 reach out to 1.2.
        return Surface::Torus(_radius, _thickness, Rings(fineness, _thickness / 2, 360, 3),
                              Sweep(fineness, _radius + _thickness / 2));
    }

    float _thickness = 0.4f;
};
DESCRIBE(Torus) { type.Base<Round>().Field("thickness", &Torus::_thickness); }

class Lathe : public Round {
    REFLECTED(Lathe);
    Lathe() : Round(10) {}

private:
    void Check() { Require(_points.size() >= 2, "needs two points or more"); }
    Surface Make(const Fineness& fineness) const override {
        // The largest x is the widest radius. Check ensures that there are points, without which
        // the maximum would be undefined.
        return Surface::Lathe(_points, Sweep(fineness, std::ranges::max(_points, {}, &Vector2::x).x));
    }

    std::vector<Vector2> _points;
};
DESCRIBE(Lathe) { type.Base<Round>().Field("points", &Lathe::_points).AfterLoad(&Lathe::Check); }

class Tube : public Round {
    REFLECTED(Tube);
    Tube() : Round(5) {}

private:
    // Surface::Tube divides by the number of points less one.
    void Check() { Require(_points.size() >= 2, "needs two points or more"); }
    Surface Make(const Fineness& fineness) const override {
        const float end = _end.value_or(_radius);
        // The sides run around the tube itself in a full circle, so the arc and the smooth setting
        // are not passed on.
        return Surface::Tube(_points, _radius, end, fineness.Steps(_sides, std::max(_radius, end), 360, 3));
    }

    std::vector<Vector3> _points;
    std::optional<float> _end;
};
DESCRIBE(Tube) { type.Base<Round>().Field("points", &Tube::_points).Field("end", &Tube::_end).AfterLoad(&Tube::Check); }

class Disc : public Round {
    REFLECTED(Disc);
    Disc() : Round(16) {}

private:
    Surface Make(const Fineness& fineness) const override {
        // Smooth is left out because the strips of a disc come with their normals and do not ask
        // for it. The same goes for Glow and Beam.
        return Surface::Disc(_radius, _inner, Sweep({.pixelsPerUnit = fineness.pixelsPerUnit}, _radius));
    }

    float _inner = 0;
};
DESCRIBE(Disc) { type.Base<Round>().Field("inner", &Disc::_inner); }

class Glow : public Round {
    REFLECTED(Glow);
    Glow() : Round(12) { _finish = Finish::Light; }

protected:
    // The share of the radius that has full strength; 0 for none.
    float _core = 0;

private:
    Surface Make(const Fineness& fineness) const override {
        return Surface::Glow(_radius, _core, Sweep({.pixelsPerUnit = fineness.pixelsPerUnit}, _radius));
    }
};
DESCRIBE(Glow) { type.Base<Round>().Field("core", &Glow::_core); }

class Shadow : public Glow {
    REFLECTED(Shadow);
    // As it has a colour and a finish of its own, a shadow does not take those of the group around
    // it. The core keeps full strength over the inner 0.6 of the radius, from where it falls to 0
    // at the rim.
    Shadow() {
        _finish = Finish::Neon;
        _colors = {Color{0.03f, 0, 0.08f, 0.5f}};
        _core = 0.6f;
    }
};
DESCRIBE(Shadow) { type.Base<Glow>(); }

class Beam : public Round {
    REFLECTED(Beam);
    Beam() : Round(10) { _finish = Finish::Light; }

private:
    Surface Make(const Fineness& fineness) const override {
        // The beam hangs from its origin: `_top` is the radius at y = 0, `_radius` the one at y =
        // -`_length`.
        return Surface::Beam(_radius, _top, _length,
                             Sweep({.pixelsPerUnit = fineness.pixelsPerUnit}, std::max(_radius, _top)));
    }

    float _top = 0.2f;
    float _length = 4;
};
DESCRIBE(Beam) { type.Base<Round>().Field("top", &Beam::_top).Field("length", &Beam::_length); }

// Solid and Round are missing as they are abstract and only serve as bases.
void RegisterSolids(TypeRegistry& types) {
    types.Add<Beam>();
    types.Add<Box>();
    types.Add<Cone>();
    types.Add<Cylinder>();
    types.Add<Disc>();
    types.Add<Dome>();
    types.Add<Glow>();
    types.Add<Lathe>();
    types.Add<Plane>();
    types.Add<Prism>();
    types.Add<Shadow>();
    types.Add<Sphere>();
    types.Add<Star>();
    types.Add<Torus>();
    types.Add<Tube>();
}

}  // namespace Pieces
