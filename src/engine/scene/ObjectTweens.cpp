/*
 * Builds tweens that place a scene object, mostly from three parts: a channel that reads and
 * writes one vector of the object, a function from start value and progress to the value shown,
 * and Drive, which joins them. The public functions at the end only pick a channel and a motion.
 * Turning to a rotation goes through quaternions instead and bypasses the channels. Drive reads
 * the start value at the first step, not when the tween is made, so a motion begins from wherever
 * the object is by then.
 */
#include "engine/scene/ObjectTweens.h"

#include <algorithm>
#include <optional>

#include "engine/core/Random.h"
#include "engine/core/Spline.h"

namespace ObjectTweens {
namespace {

// One of the vectors that place an object.
struct Channel {
    Vector3 (*get)(const SceneObject&);
    void (SceneObject::*set)(Vector3);
};

constexpr Channel WorldPosition{[](const SceneObject& node) { return node.Position(); }, &SceneObject::SetPosition};
constexpr Channel LocalPosition{[](const SceneObject& node) { return node.LocalPosition(); },
                                &SceneObject::SetLocalPosition};
constexpr Channel LocalScale{[](const SceneObject& node) { return node.LocalScale(); }, &SceneObject::SetLocalScale};
constexpr Channel LocalAngles{[](const SceneObject& node) { return node.LocalEulerAngles(); },
                              &SceneObject::SetLocalEulerAngles};

// `valueAt` maps the value found at the start, and the progress, to the value to show.
Tween Drive(SceneObject& node, Channel channel, float seconds, SharedFunction<Vector3(Vector3, float)> valueAt) {
    return Tweens::Progress(node, seconds,
                            [&node, channel, valueAt, start = std::optional<Vector3>()](float t) mutable {
                                // Read once and kept in the closure. Later steps work from this
                                // value and not from the last one shown, so rounding does not pile
                                // up.
                                if (!start) start = channel.get(node);
                                (node.*channel.set)(valueAt(*start, t));
                            });
}

Tween DriveTo(SceneObject& node, Channel channel, Vector3 to, float seconds) {
    return Drive(node, channel, seconds, [to](Vector3 start, float t) { return Tweens::Blend(start, to, t); });
}

Tween DriveBy(SceneObject& node, Channel channel, Vector3 offset, float seconds) {
    // Writes an absolute value: from 1 with an offset of 4, half progress gives 3. Two of these at
    // once on one channel overwrite each other instead of adding up.
    return Drive(node, channel, seconds, [offset](Vector3 start, float t) { return start + offset * t; });
}

Tween DriveAxis(SceneObject& node, Channel channel, Axis axis, float to, float seconds) {
    return Drive(node, channel, seconds, [&node, channel, to, index = static_cast<int>(axis)](Vector3 start, float t) {
        // The vector is read afresh at each step and just one axis replaced, so tweens on the
        // other axes of the same channel can run at the same time.
        Vector3 value = channel.get(node);
        value[index] = Tweens::Blend(start[index], to, t);
        return value;
    });
}

// Swings from the start through `vibrato` ever smaller offsets a second, and back to it.
Tween Swing(SceneObject& node, Channel channel, float seconds, int vibrato, SharedFunction<Vector3(int)> offsetOf) {
    // At 10 a second, half a second gives 5 legs. Two is the least that can go out and come back,
    // so 0.1 seconds gives 2 and not 1.
    const int legs = std::max(2, Math::FloorToInt(static_cast<float>(vibrato) * seconds));
    std::vector<Vector3> offsets(legs + 1, Vector3(0));
    // The first and last offsets stay zero, so the swing begins and ends at the start value. With
    // 5 legs the four between them are scaled by 1, 0.8, 0.6 and 0.4. They are worked out here
    // once, so a shake draws its random numbers when the tween is made.
    for (int i = 0; i + 1 < legs; ++i)
        offsets[i + 1] = offsetOf(i) * (1 - static_cast<float>(i) / static_cast<float>(legs));

    const auto valueAt = [offsets, legs](Vector3 start, float t) {
        const float position = Math::Clamp01(t) * static_cast<float>(legs);
        // At full progress position equals legs, and without the limit leg + 1 would read past the
        // last offset.
        const int leg = std::min(Math::FloorToInt(position), legs - 1);
        const float along = Eased(Ease::OutQuad, position - static_cast<float>(leg));
        return start + Tweens::Blend(offsets[leg], offsets[leg + 1], along);
    };
    // Each leg is eased by itself above; a curve over the whole would make the legs unequal in
    // time.
    return Drive(node, channel, seconds, valueAt).SetEase(Ease::Linear);
}

Tween Punch(SceneObject& node, Channel channel, Vector3 punch, float seconds, int vibrato, float elasticity) {
    return Swing(node, channel, seconds, vibrato,
                 [=](int swing) { return swing % 2 == 0 ? punch : -punch * Math::Clamp01(elasticity); });
}

Tween Shake(SceneObject& node, Channel channel, Vector3 strength, float seconds, int vibrato) {
    return Swing(node, channel, seconds, vibrato, [strength](int) {
        return strength * Vector3{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    });
}

Tween Hop(SceneObject& node, Channel channel, Vector3 to, float height, int jumps, float seconds) {
    const auto valueAt = [=](Vector3 start, float t) {
        // Runs from 0 to 1 once per jump; a count below 1 is taken as one jump.
        const float arc = Math::Repeat(t * static_cast<float>(std::max(jumps, 1)), 1);
        // The parabola is 0 at both ends of a jump and 1 in its middle, so height is measured from
        // the straight line to the target. With 2 jumps, a quarter of the progress gives arc 0.5
        // and the full height.
        return Tweens::Blend(start, to, t) + Math::Up * (4 * height * arc * (1 - arc));
    };
    return Drive(node, channel, seconds, valueAt).SetEase(Ease::Linear);
}

Tween Follow(SceneObject& node, Channel channel, std::vector<Vector3> points, float seconds, bool smooth) {
    auto valueAt = [points = std::move(points), smooth, path = Spline()](Vector3 start, float t) mutable {
        // The path is built at the first step, since the start is unknown before. An empty list
        // leaves a path of the start alone.
        if (path.Points().empty()) {
            // A first point equal to the start is not doubled.
            if (points.empty() || points.front() != start) points.insert(points.begin(), start);
            path = smooth ? Spline::Through(points) : Spline::Polyline(points);
        }
        return path.PositionAtRatio(t);
    };
    return Drive(node, channel, seconds, std::move(valueAt)).SetEase(Ease::Linear);
}

}  // namespace

void Kill(Target target, bool complete) { Tweens::Kill(target.node, complete); }

Tween Move(Target target, Vector3 to, float seconds) { return DriveTo(target.node, WorldPosition, to, seconds); }
Tween LocalMove(Target target, Vector3 to, float seconds) { return DriveTo(target.node, LocalPosition, to, seconds); }

Tween Move(Target target, Axis axis, float to, float seconds) {
    return DriveAxis(target.node, WorldPosition, axis, to, seconds);
}

Tween LocalMove(Target target, Axis axis, float to, float seconds) {
    return DriveAxis(target.node, LocalPosition, axis, to, seconds);
}

Tween LocalMoveBy(Target target, Vector3 offset, float seconds) {
    return DriveBy(target.node, LocalPosition, offset, seconds);
}

Tween Scale(Target target, Vector3 to, float seconds) { return DriveTo(target.node, LocalScale, to, seconds); }
Tween Scale(Target target, float to, float seconds) { return Scale(target, Vector3(to), seconds); }
Tween Scale(Target target, Axis axis, float to, float seconds) {
    return DriveAxis(target.node, LocalScale, axis, to, seconds);
}

// Aims at an orientation, so whole turns are lost: 360 degrees is the same target as 0.
// LocalSpinTo and LocalSpinBy keep them.
Tween Rotate(Target target, Vector3 degrees, float seconds) {
    SceneObject& node = target.node;
    const auto set = [&node](Quaternion rotation) { node.SetRotation(rotation); };
    return Tweens::To(node, [&node] { return node.Rotation(); }, set, Math::Euler(degrees), seconds);
}

Tween LocalRotate(Target target, Vector3 degrees, float seconds) {
    SceneObject& node = target.node;
    const auto set = [&node](Quaternion rotation) { node.SetLocalRotation(rotation); };
    return Tweens::To(node, [&node] { return node.LocalRotation(); }, set, Math::Euler(degrees), seconds);
}

Tween LocalSpinTo(Target target, Vector3 degrees, float seconds) {
    // Blends the angles as plain numbers, so going from 0 to 720 about one axis turns the object
    // twice.
    return DriveTo(target.node, LocalAngles, degrees, seconds);
}
Tween LocalSpinBy(Target target, Vector3 degrees, float seconds) {
    return DriveBy(target.node, LocalAngles, degrees, seconds);
}

Tween PunchPosition(Target target, Vector3 punch, float seconds, int vibrato, float elasticity) {
    // Swings in the parent's space, so the object still follows a parent that moves meanwhile.
    return Punch(target.node, LocalPosition, punch, seconds, vibrato, elasticity);
}

Tween PunchScale(Target target, Vector3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(target.node, LocalScale, punch, seconds, vibrato, elasticity);
}

Tween PunchRotation(Target target, Vector3 degrees, float seconds, int vibrato, float elasticity) {
    return Punch(target.node, LocalAngles, degrees, seconds, vibrato, elasticity);
}

Tween ShakePosition(Target target, Vector3 strength, float seconds, int vibrato) {
    return Shake(target.node, LocalPosition, strength, seconds, vibrato);
}

Tween Jump(Target target, Vector3 to, float height, int jumps, float seconds) {
    return Hop(target.node, WorldPosition, to, height, jumps, seconds);
}

Tween Path(Target target, std::vector<Vector3> points, float seconds, bool smooth) {
    return Follow(target.node, WorldPosition, std::move(points), seconds, smooth);
}

}  // namespace ObjectTweens
