#pragma once

#include <vector>

#include "framework/systems/GameSystem.h"

class UIWindow;
class UIWindowAnimatedElement;

// In a window: how much of the screen's bottom and top that hides while it is fully shown.
class UICullingComponent : public Component {
    REFLECTED(UICullingComponent);

    // In screen pixels.
    int PixelsToCullBottom() const { return ToPixels(_pixelsToCullBottom); }
    int PixelsToCullTop() const { return ToPixels(_pixelsToCullTop); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void SetCovering(bool covering);
    int ToPixels(int canvasUnits) const;

    // In canvas units.
    int _pixelsToCullBottom = 0;
    int _pixelsToCullTop = 0;

    Ref<UIWindow> _window;
    // The part of the window that it is in, if that comes and goes by itself.
    Ref<UIWindowAnimatedElement> _part;
    bool _covering = false;
};

// Tells the camera how much of the world lies behind opaque windows, and need not be drawn.
class UICullingSystem : public GameSystem {
    REFLECTED(UICullingSystem);

    void AddCullingComponent(UICullingComponent& component);
    void RemoveCullingComponent(UICullingComponent& component);

    int ToCullTop() const { return Largest(&UICullingComponent::PixelsToCullTop); }
    int ToCullBottom() const { return Largest(&UICullingComponent::PixelsToCullBottom); }
    void RefreshCullingBounds() const;

private:
    int Largest(int (UICullingComponent::*edge)() const) const;

    std::vector<Ref<UICullingComponent>> _activeComponents;
};
