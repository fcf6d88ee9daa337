#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "sdk/core/services/CoreService.h"
#include "tools/tester/TesterGUIConfigNode.h"

namespace Helvanta::TesterGUI {

// Opens the tester panel without a visible button: one drag of a finger (or of the mouse, its button held) through a
// sequence of the screen's corners. F12 opens it too.
class TesterGUILauncherService final : public CoreService {
    REFLECTED(TesterGUILauncherService);

    ~TesterGUILauncherService() override;

    // Screen positions count from the bottom left, y upwards.
    ScreenCorner CornerOf(Vector2 position) const;
    void CalculateScreenCorners();
    void TrackTouch(Vector2 position);
    void ResetTracking();
    void OnUpdate();
    int CurrentSequenceIndex() const { return _currentSequenceIndex; }
    bool IsTracking() const { return !_update.Empty(); }
    LauncherConfiguration& Configuration() { return _configuration; }

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnCoreInitialized();
    void ShowTesterGUI();
    ScreenCorner Expected(int index) const;

    ScreenCorner _lastCorner = ScreenCorner::None;
    // Matches no real size, so the first frame computes the corners.
    Vector2 _orientation{-1, -1};
    bool _recomputeNextFrame = false;
    LauncherConfiguration _configuration;
    Vector2 _vTopLeft, _vBottomLeft, _vTopRight, _vBottomRight;
    int _currentSequenceIndex = 0;
    ScreenCorner _nextCorner = ScreenCorner::None;
    DisposableGroup _update;
    Subscription _waitForCore;
};

// A visible alternative for scenes that want one: a button that opens the tester panel.
class OpenTesterGUIButton : public Component {
    REFLECTED(OpenTesterGUIButton);

    void OnButtonClick();

    bool openOnStart = false;

private:
    void Start() override;
};

}  // namespace Helvanta::TesterGUI
