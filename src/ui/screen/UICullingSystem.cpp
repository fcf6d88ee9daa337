/*
 * Works out how deep a band at the screen's bottom and top is hidden by fully shown windows, and
 * hands both depths to the camera. A component looks at its window's animation state in every late
 * update, but joins or leaves the system's list only when the answer flips. Each change of the
 * list computes both depths afresh, so nothing has to be undone when a window goes.
 */
#include "ui/screen/UICullingSystem.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Canvas.h"
#include "framework/systems/Systems.h"
#include "ui/window/UIWindow.h"
#include "ui/window/UIWindowAnimatedElement.h"
#include "world/input/CameraSystem.h"

DESCRIBE(UICullingComponent) {
    type.Base<Component>()
        .Field("_pixelsToCullBottom", &UICullingComponent::_pixelsToCullBottom)
        .Field("_pixelsToCullTop", &UICullingComponent::_pixelsToCullTop);
}

void UICullingComponent::OnEnable() {
    _window = GetComponentInParent<UIWindow>();
    _part = GetComponentInParent<UIWindowAnimatedElement>();
    // Run at once, so that a window already shown counts from now and not from the next late
    // update.
    LateUpdate();
}

void UICullingComponent::LateUpdate() {
    // A part whose status is still Unasigned counts as present, so it does not hold the window
    // back.
    const bool partIsAway =
        _part && _part->AnimationStatus() != UIAnimStatus::Shown && _part->AnimationStatus() != UIAnimStatus::Unasigned;
    SetCovering(_window->AnimationStatus() == UIAnimStatus::Shown && !partIsAway);
}

void UICullingComponent::OnDisable() { SetCovering(false); }

void UICullingComponent::SetCovering(bool covering) {
    // The exchange stores the new state and yields the old one, so a repeated call ends here and a
    // component is listed at most once.
    if (std::exchange(_covering, covering) == covering || Systems::ApplicationIsQuitting()) return;
    if (covering) {
        Systems::Get<UICullingSystem>()->AddCullingComponent(*this);
    } else if (const Ref<UICullingSystem> system = Systems::Find<UICullingSystem>()) {
        system->RemoveCullingComponent(*this);
    }
}

int UICullingComponent::ToPixels(int canvasUnits) const {
    // The fraction is cut off: 101 units at a scale factor of 1.5 make 151 pixels.
    return Math::TruncateToInt(static_cast<float>(canvasUnits) * _window->GetCanvas().ScaleFactor());
}

DESCRIBE(UICullingSystem) { type.Base<GameSystem>(); }

void UICullingSystem::AddCullingComponent(UICullingComponent& component) {
    _activeComponents.emplace_back(&component);
    RefreshCullingBounds();
}

void UICullingSystem::RemoveCullingComponent(UICullingComponent& component) {
    const auto found = std::ranges::find(_activeComponents, Ref(&component));
    if (found != _activeComponents.end()) _activeComponents.erase(found);
    RefreshCullingBounds();
}

void UICullingSystem::RefreshCullingBounds() const {
    if (const Ref<CameraSystem> camera = Systems::Find<CameraSystem>())
        camera->SetAdditionalCullingBounds(static_cast<float>(ToCullBottom()), static_cast<float>(ToCullTop()));
}

// Bands at the same edge overlap rather than add up: 120 and 200 pixels give 200. An empty list
// gives 0, which takes the bounds back.
int UICullingSystem::Largest(int (UICullingComponent::*edge)() const) const {
    int pixels = 0;
    for (const Ref<UICullingComponent>& component : _activeComponents) {
        if (component) pixels = std::max(pixels, (*component.*edge)());
    }
    return pixels;
}
