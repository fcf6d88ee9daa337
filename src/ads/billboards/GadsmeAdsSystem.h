#pragma once

#include <vector>

#include "ads/billboards/GadsmeAD.h"
#include "engine/core/Math.h"
#include "engine/core/reflection/Enum.h"
#include "framework/systems/GameSystem.h"
#include "framework/systems/ISwitchable.h"

class GadsmeSettings;

enum class GadsmeAdsMode { Off = 0, GadsmeAds = 1 };
DESCRIBE_ENUM(GadsmeAdsMode, Off, GadsmeAds);

// Decides whether the club's billboards show ads: never to those who paid or hold a pass, on low-end devices, or at
// ranks 1 and 2. It starts the billboard network once gameplay has loaded, and lets only touches that begin in the
// middle of the screen reach a billboard.
class GadsmeAdsSystem : public GameSystem, public ISwitchable<GadsmeAdsMode> {
    REFLECTED(GadsmeAdsSystem);

    void AwakeSystem() override;
    void RemoveSystem() override;

    GadsmeAdsMode CurrentMode() const override { return _currentGadsmeAdsMode; }
    GadsmeAdsMode DefaultMode() const override { return GadsmeAdsMode::GadsmeAds; }
    void SwitchMode(GadsmeAdsMode mode) override;

    // Logs the first reason that holds.
    bool AreAdsRemoved() const;
    const std::vector<Ref<GadsmeAD>>& Ads() const { return _ads; }
    // x, y, width and height in screen pixels from the bottom left.
    const Rect& ValidTouchRect() const { return _validTouchRect; }

private:
    void ApplyVisibility();
    void InitializeNetwork();
    void GiveCamera();
    void ListenToInteractions();
    void RefreshInteractions();
    const GadsmeSettings& Settings() const;

    DisposableGroup _disposables;
    DisposableGroup _interactionDisposables;
    std::vector<Ref<GadsmeAD>> _ads;
    bool _uiPaused = false;
    bool _bottomHudVisible = true;
    bool _touchPositionValid = false;
    Rect _validTouchRect;
    GadsmeAdsMode _currentGadsmeAdsMode = GadsmeAdsMode::Off;
};
