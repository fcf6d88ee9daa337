/*
 * Declares the service that owns the settings, the sample ring and the graph displayer, and that
 * keeps its subscriptions apart by purpose: measuring, drawing, and waiting for the panel to open.
 */
#pragma once

#include <memory>

#include "sdk/core/services/CoreService.h"
#include "tools/tester/TesterGUIConfigNode.h"
#include "tools/tester/fps/FpsGraphDisplayer.h"

namespace Helvanta::TesterGUI {

// Measures every frame's time and, while shown, draws it as a graph over the game.
class FpsCounterService final : public CoreService {
    REFLECTED(FpsCounterService);

    FpsCounterService();
    ~FpsCounterService() override;

    bool IsVisible() const { return _isVisible; }
    void SetVisbile(bool visible);
    void Show() { SetVisbile(true); }
    void Hide() { SetVisbile(false); }
    void PlaceFPSMarker(const std::string& description);

    // The reference does not outlast initialization, which replaces the displayer.
    FpsGraphDisplayer& Displayer() { return *_displayer; }
    const FrameTimeBuffer& Samples() const { return *_samples; }
    FPSCounterSettings& Settings() { return _settings; }
    bool IsMeasuring() const { return !_measuring.Empty(); }
    void AddSample(float seconds) { _samples->Add(seconds); }

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void StartMeasuring();
    void StopMeasuring() { _measuring.Clear(); }

    // The displayer points at the settings and the samples, so it is declared after them and
    // destroyed before them.
    FPSCounterSettings _settings;
    std::unique_ptr<FrameTimeBuffer> _samples;
    std::unique_ptr<FpsGraphDisplayer> _displayer;
    bool _isVisible = false;
    DisposableGroup _measuring;
    Subscription _drawing;
    Subscription _waitForPanel;
};

}  // namespace Helvanta::TesterGUI
