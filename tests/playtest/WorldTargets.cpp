/*
 * Finds which colliders in the world a tap would reach now, and where. A collider must listen for
 * taps and the world must accept them; then its bounds are projected to a screen rectangle, and
 * places in it are tried against the interface and the world's own picking. The list of targets
 * and the explanation of a failure both build on these steps.
 */
#include "playtest/WorldTargets.h"

#include "engine/app/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenInspector.h"
#include "engine/ui/pointer/EventSystem.h"
#include "framework/systems/Systems.h"
#include "world/input/InputSystem.h"
#include "world/input/RaycastDispatcher.h"

namespace {

// Also guards OnScreen, which uses the main camera without a check.
bool WorldTakesTaps() {
    const auto input = Systems::Find<InputSystem>();
    return input && Camera::Main() && !input->IsPaused() && input->CurrentInputMode() == InputMode::SimulationMode &&
           input->IsFunctionKeyUnlocked(KeyFunction::Raycast);
}

Rect OnScreen(const Bounds& bounds) {
    Vector2 min = Screen::Size(), max;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` pick the signs: 5, binary 101, gives (1, -1, 1).
        const Vector3 side(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const Vector2 point = Camera::Main()->WorldToScreenPoint(bounds.center + bounds.extents * side);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    // Clipped to the screen, so that no place off it is tried.
    return Rect::FromCorners(glm::max(min, Vector2()), glm::min(max, Screen::Size()));
}

// From the middle outwards.
std::optional<Vector2> FindTapPoint(const SceneObject& object, const Rect& rect) {
    // Fractions of the rectangle, 25 places in all, row by row from the middle one. A rectangle of
    // 200 by 100 at the origin is tried at (100, 50), then (60, 50). An object that can be reached
    // only between these places counts as out of reach.
    constexpr float Places[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};
    for (const float y : Places)
        for (const float x : Places) {
            const Vector2 point = rect.Min() + rect.Size() * Vector2(x, y);
            // The interface takes a tap before the world does, so any graphic there rules the
            // place out, as does another object being picked.
            if (!Engine::Get<EventSystem>().Raycast(point) && InputSystem::Pick(point) == &object) return point;
        }
    return std::nullopt;
}

}  // namespace

std::optional<Vector2> FindWorldTapPoint(const Collider& collider) {
    const auto dispatcher = collider.Node().GetComponent<RaycastDispatcher>();
    if (!dispatcher || !dispatcher->active.Value() || !dispatcher->DispatchRaycastAction.HasSubscribers()) return {};
    if (!WorldTakesTaps()) return {};
    const Rect rect = OnScreen(collider.WorldBounds());
    return rect.Empty() ? std::nullopt : FindTapPoint(collider.Node(), rect);
}

// Goes through the conditions in the order of FindWorldTapPoint and gives the first that fails.
// Past those it looks at the middle alone, so the answer is an example of what is in the way.
std::string WhyNoWorldTapPoint(const Collider& collider) {
    const auto dispatcher = collider.Node().GetComponent<RaycastDispatcher>();
    if (!dispatcher || !dispatcher->active.Value() || !dispatcher->DispatchRaycastAction.HasSubscribers())
        return "it takes no taps now";
    if (!WorldTakesTaps()) return "the club takes no taps now";
    const Rect rect = OnScreen(collider.WorldBounds());
    if (rect.Empty()) return "it is off the screen";
    const Vector2 middle = rect.Min() + rect.Size() * 0.5f;
    if (const Graphic* control = Engine::Get<EventSystem>().Raycast(middle))
        return fmt::format("{} lies over it", control->Node().Path());
    const Ref<SceneObject> picked = InputSystem::Pick(middle);
    return fmt::format("a tap there reaches {}", picked ? picked->Path() : "nothing");
}

std::vector<Sight::Target> FindWorldTargets(const ScreenReport& screen) {
    std::vector<Sight::Target> targets;
    for (const Collider* collider : Physics::Colliders()) {
        const SceneObject& object = collider->Node();
        const auto point = FindWorldTapPoint(*collider);
        if (!point) continue;
        Sight::Target& target = targets.emplace_back(Sight::Target{
            .name = object.Name(), .path = object.Path(), .rect = OnScreen(collider->WorldBounds()), .point = *point});
        for (const ScreenReport::Label& label : screen.texts) {
            // Signs belong to a target by ancestry, not by place: "NEW" and "STAGE" under one
            // object make the text "NEW STAGE" and two labels.
            if (label.covered || !label.object || !label.object->IsChildOf(object)) continue;
            target.text += (target.text.empty() ? "" : " ") + label.text;
            target.labels.push_back(label.text);
        }
    }
    // Highest on the screen first, as y grows upwards; equal heights keep the colliders' order.
    std::ranges::stable_sort(targets, std::greater(), [](const Sight::Target& target) { return target.point.y; });
    return targets;
}
