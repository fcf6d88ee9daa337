#pragma once

#include <vector>

#include "engine/core/tween/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// Ready-made tweens of a scene object's placement and look. Each belongs to the object that it changes, and starts
// from the value that it finds when it starts.
namespace ObjectTweens {

// A scene object, given as itself, as one of its components, or as a Ref to either.
struct Target {
    Target(SceneObject& object) : node(object) {}
    Target(const Component& component) : node(component.Node()) {}
    template <class T>
    Target(const Ref<T>& reference) : Target(*reference) {}

    SceneObject& node;
};

enum class Axis { X, Y, Z };

// Kills what moves, turns or scales the object.
void Kill(Target target, bool complete = false);

// In the world, and in the parent. A tween of one axis leaves the others free.
Tween Move(Target target, Vector3 to, float seconds);
Tween Move(Target target, Axis axis, float to, float seconds);
Tween LocalMove(Target target, Vector3 to, float seconds);
Tween LocalMove(Target target, Axis axis, float to, float seconds);
Tween LocalMoveBy(Target target, Vector3 offset, float seconds);

Tween Scale(Target target, Vector3 to, float seconds);
Tween Scale(Target target, float to, float seconds);
Tween Scale(Target target, Axis axis, float to, float seconds);

// These take the shortest way to the angles.
Tween Rotate(Target target, Vector3 degrees, float seconds);
Tween LocalRotate(Target target, Vector3 degrees, float seconds);
// These turn as far as they are told, past 360 degrees too. LocalSpinTo counts from angles in [0, 360).
Tween LocalSpinTo(Target target, Vector3 degrees, float seconds);
Tween LocalSpinBy(Target target, Vector3 degrees, float seconds);

// Out by `punch` and back, swinging `vibrato` times a second and dying down. With `elasticity` 1 it swings as freely
// to the other side, with 0 not at all. Punches and shakes end where they began.
Tween PunchPosition(Target target, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Target target, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Target target, Vector3 degrees, float seconds, int vibrato = 10, float elasticity = 1);
// To `vibrato` random places a second, up to `strength` away on each axis and dying down.
Tween ShakePosition(Target target, Vector3 strength, float seconds, int vibrato = 10);

// In arcs that rise `height` above the straight way. Jumps and paths are linear unless given an ease.
Tween Jump(Target target, Vector3 to, float height, int jumps, float seconds);
// From where it is through the points, at an even speed, on a smooth curve or in straight lines.
Tween Path(Target target, std::vector<Vector3> points, float seconds, bool smooth = true);

// For a RectTransform; Kill finds these.
template <class T>
Tween MoveAnchored(T& rect, Vector2 to, float seconds) {
    const auto set = [&rect](Vector2 position) { rect.SetAnchoredPosition(position); };
    return Tweens::To(rect, [&rect] { return rect.AnchoredPosition(); }, set, to, seconds).SetTarget(rect.Node());
}
template <class T>
Tween Resize(T& rect, Vector2 sizeDelta, float seconds) {
    const auto set = [&rect](Vector2 size) { rect.SetSizeDelta(size); };
    return Tweens::To(rect, [&rect] { return rect.SizeDelta(); }, set, sizeDelta, seconds).SetTarget(rect.Node());
}

// For a CanvasGroup, a Graphic and the like; Tweens::Kill(component) finds these.
template <class T>
Tween Fade(T& faded, float alpha, float seconds) {
    const auto set = [&faded](float value) { faded.SetAlpha(value); };
    return Tweens::To(faded, [&faded] { return faded.Alpha(); }, set, alpha, seconds);
}
template <class T>
Tween Tint(T& tinted, Color color, float seconds) {
    const auto set = [&tinted](Color value) { tinted.SetColor(value); };
    return Tweens::To(tinted, [&tinted] { return tinted.GetColor(); }, set, color, seconds);
}

}  // namespace ObjectTweens
