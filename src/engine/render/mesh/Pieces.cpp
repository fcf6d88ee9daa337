/*
 * Turns the tree of pieces that a model file describes into a mesh. Placement, coat and copy
 * number travel down the tree in a Setting: AddTo first overlays what the piece itself says, then
 * AddCopies places each copy of the row or ring and calls Build, which adds to the shared
 * MeshBuilder or passes the Setting on to children. Part opens a new joint and puts what is below
 * it into that joint's space. Assemble runs the tree once at full detail and leaves a function
 * that runs it again, coarsely, when asked.
 */
#include "engine/render/mesh/Pieces.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"

DESCRIBE_ENUM(Finish, Lit, Neon, Light);
DESCRIBE_ENUM(Across, X, Y, Z, Out, Around);
DESCRIBE_ENUM(Paint, None, Skin, Shirt, Pants, Hair, Accent);

namespace Pieces {

// A group that moves as one about its `at`. The mirrored copy of "LeftArm" is "RightArm".
class Part : public Group {
    REFLECTED(Part);

protected:
    void Build(MeshBuilder& builder, const Setting& setting) const override {
        // Part 0 may go without a name; any other part around a named one needs its own.
        if (!_name.empty() && setting.part != 0 && builder.Data().parts[setting.part].name.empty()) {
            throw DataError("the part around \"" + _name + "\" needs a name too");
        }
        MeshPart part{.name = _name, .parent = setting.part, .spin = _spin, .swing = _swing, .bob = _bob};
        part.rate = setting.coat.rate;
        // With a phaseStep of 0.25, the third copy (number 2) gets 0.5 added.
        part.phase = setting.coat.phase + setting.phaseStep * setting.copy;
        if (setting.mirrored && part.name.starts_with("Left")) part.name.replace(0, 4, "Right");

        // The joint takes the place and the turn; scale and mirroring stay with the shapes.
        part.position = setting.placement[3];
        part.rotation = Math::LookRotation(Vector3(setting.placement[2]), Vector3(setting.placement[1]));
        Setting inner = setting;
        // Joint times inner placement gives the old placement again, so the shapes stay where they
        // were. For a pure move with scale 2, the joint takes the move and the scale 2 is left
        // here.
        inner.placement = glm::inverse(Math::Compose(part.position, part.rotation, Vector3(1))) * setting.placement;
        // The joint is built from the z and y columns, so a flip across any axis is left inside it
        // as a flip of x. That reverses turns about y and z and movement along x.
        if (setting.mirrored) {
            part.spin *= Vector3(1, -1, -1);
            part.swing *= Vector3(1, -1, -1);
            part.bob.x = -part.bob.x;
        }
        // The part must be added before its children, which refer to it by this index.
        inner.part = builder.AddPart(std::move(part));
        Group::Build(builder, inner);
    }

private:
    std::string _name;
    Vector3 _spin, _swing, _bob;
};

// Not a shape: how the model is framed and posed for its picture.
class Portrait : public Piece {
    REFLECTED(Portrait);

    struct Pose {
        REFLECTED_RECORD(Pose);
        std::string of;
        Quaternion turn;
    };

protected:
    void Build(MeshBuilder& builder, const Setting& setting) const override {
        PortraitFraming& framing = builder.Data().portrait;
        // This replaces the whole framing, so the last portrait built wins. Only the place counts
        // here, not the piece's turn or scale.
        framing = {.center = setting.placement[3], .size = _size, .turn = _view};
        for (const Pose& pose : _poses) framing.pose.emplace_back(pose.of, pose.turn);
    }

private:
    float _size = 0;
    Vector3 _view = PortraitFraming().turn;
    std::vector<Pose> _poses;
};

DESCRIBE(Piece) {
    type.Base<Object>()
        .Field("at", &Piece::_at)
        .Field("on", &Piece::_on)
        .Field("turn", &Piece::_turn)
        .Field("scale", &Piece::_scale)
        .Field("count", &Piece::_count)
        .Field("step", &Piece::_step)
        .Field("around", &Piece::_around)
        .Field("mirror", &Piece::_mirror)
        .Field("color", &Piece::_colors)
        .Field("finish", &Piece::_finish)
        .Field("paint", &Piece::_paint)
        .Field("to", &Piece::_to)
        .Field("along", &Piece::_along)
        .Field("pulse", &Piece::_pulses)
        .Field("rate", &Piece::_rate)
        .Field("phase", &Piece::_phase)
        .Field("phaseStep", &Piece::_phaseStep)
        .Field("fill", &Piece::_fill)
        .Field("smooth", &Piece::_smooth);
}
DESCRIBE(Group) { type.Base<Piece>().Field("pieces", &Group::_pieces, Field::Children); }
DESCRIBE(Model) { type.Base<Group>(); }
DESCRIBE(Part) {
    type.Base<Group>()
        .Field("name", &Part::_name)
        .Field("spin", &Part::_spin)
        .Field("swing", &Part::_swing)
        .Field("bob", &Part::_bob);
}
DESCRIBE(Portrait::Pose) { type.Field("of", &Pose::of).Field("turn", &Pose::turn); }
DESCRIBE(Portrait) {
    type.Base<Piece>()
        .Field("size", &Portrait::_size)
        .Field("view", &Portrait::_view)
        .Field("poses", &Portrait::_poses, Field::Children);
}

void Piece::AddTo(MeshBuilder& builder, Setting outer) const {
    Inherit(outer);
    AddCopies(builder, outer);
    if (!_mirror) return;
    // The enumerator also serves as the column index below, so only the three axes may pass.
    if (*_mirror > Across::Z) throw DataError("mirror takes X, Y or Z");
    // Negating a column reflects the whole row or ring in the surrounding space: a piece at x = 2
    // gets its twin at x = -2.
    outer.placement[static_cast<int>(*_mirror)] *= -1;
    // Toggled rather than set, as a mirror inside a mirror is the right way round again.
    outer.mirrored = !outer.mirrored;
    AddCopies(builder, outer);
}

void Piece::Inherit(Setting& setting) const {
    Coat& coat = setting.coat;
    // A new colour drops the inherited `to`. This has to come before the piece's own `to` is
    // applied, or that would be lost as well.
    if (!_colors.empty()) {
        setting.colors = _colors;
        coat.to.reset();
    }
    if (!_pulses.empty()) setting.pulses = _pulses;
    if (_to) coat.to = _to;
    if (_fill) coat.fill = _fill;
    coat.finish = _finish.value_or(coat.finish);
    coat.paint = _paint.value_or(coat.paint);
    coat.along = _along.value_or(coat.along);
    coat.rate = _rate.value_or(coat.rate);
    // Phases add up where the other values replace: 0.25 on a group and 0.5 on a piece in it make
    // 0.75.
    coat.phase += _phase;
    setting.phaseStep = _phaseStep.value_or(setting.phaseStep);
    setting.smooth = _smooth.value_or(setting.smooth);
}

void Piece::AddCopies(MeshBuilder& builder, const Setting& outer) const {
    // A full ring leaves a gap for the last step; a fan has a copy at both ends and is centred on the original.
    const bool fullRing = std::abs(_around) >= 360;
    // Four copies around 360 stand at 0, 90, 180 and 270 degrees; three around 90 stand at -45, 0
    // and 45.
    const float turnStep = _around / static_cast<float>(fullRing ? _count : std::max(_count - 1, 1));
    const float firstTurn = fullRing || _count == 1 ? 0 : -_around / 2;
    for (int i = 0; i < _count; ++i) {
        const Quaternion orbit = Math::AngleAxis(firstTurn + turnStep * i, Math::Up);
        // The step is added before the orbit turns the place, so a ring with an upward step climbs
        // like a spiral stair.
        const Vector3 position = orbit * (_on.value_or(_at) + _step * static_cast<float>(i));
        Setting setting = outer;
        setting.placement *= Math::Compose(position, orbit * Math::Euler(_turn), _scale);
        // Numbers add up through the levels: a row of three inside the second copy of a group
        // counts 1, 2, 3.
        setting.copy += i;
        Build(builder, setting);
    }
}

void Group::Build(MeshBuilder& builder, const Setting& setting) const {
    // AddTo takes the setting by value, so what one piece changes does not reach its siblings.
    for (const auto& piece : _pieces) piece->AddTo(builder, setting);
}

namespace {

// A coarse version that keeps more of the triangles than this is not worth switching to.
constexpr float WorthwhileShare = 0.8f;

std::shared_ptr<Mesh> Build(const List& pieces, float pixelsPerUnit) {
    MeshBuilder builder;
    for (const auto& piece : pieces) piece->AddTo(builder, {.pixelsPerUnit = pixelsPerUnit});
    return std::make_shared<Mesh>(builder.Take());
}

}  // namespace

std::shared_ptr<Mesh> Assemble(const List& pieces) {
    const std::shared_ptr<Mesh> mesh = Build(pieces, 0);
    // The pieces wait for the first time the model is drawn small; most are only ever seen close up.
    mesh->SetCoarseMaker([pieces, fine = mesh->TriangleCount()]() -> std::shared_ptr<const Mesh> {
        std::shared_ptr<Mesh> coarse = Build(pieces, Mesh::CoarseScale);
        // Of 1000 triangles, a coarse version with 799 is used and one with 800 is not. Only the
        // count is captured, since holding the mesh itself would make it own itself through its
        // maker.
        if (static_cast<float>(coarse->TriangleCount()) < WorthwhileShare * static_cast<float>(fine)) return coarse;
        return nullptr;
    });
    return mesh;
}

void RegisterTypes(TypeRegistry& types) {
    types.Add<Group>();
    types.Add<Model>();
    types.Add<Part>();
    types.Add<Portrait>();
    RegisterSolids(types);
}

}  // namespace Pieces
