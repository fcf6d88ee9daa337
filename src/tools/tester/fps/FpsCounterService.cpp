/*
 * Feeds frame times into a ring buffer and redraws the graph from it, both driven by the update
 * host. Measuring begins at initialization, when the tester panel opens or when the graph is
 * shown, whichever the settings and the user bring about first. It then goes on until
 * deinitialization, even if the graph is hidden again, so the history is already there at the next
 * showing.
 */
#include "tools/tester/fps/FpsCounterService.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/tester/TesterGUIContracts.h"
#include "tools/tester/PrefsParam.h"
#include "tools/tester/TesterGUIDocumentHandler.h"

namespace Helvanta::TesterGUI {

DESCRIBE(FpsCounterService) {}

FpsCounterService::FpsCounterService()
    : _samples(std::make_unique<FrameTimeBuffer>(_settings.SampleCount())),
      _displayer(std::make_unique<FpsGraphDisplayer>(_settings, *_samples)) {}

// Called here while the buffer and the displayer still exist; by the time the base destructor runs
// they are gone.
FpsCounterService::~FpsCounterService() { EndLife(); }

void FpsCounterService::OnInitialize() {
    // The service works on its own copy, so an opacity set on the graph stays out of the config
    // node. Buffer and displayer are rebuilt together, since the graph draws one column per
    // sample.
    _settings = TesterGUIConfigNode::Get()->fpsCounterSettings;
    _samples = std::make_unique<FrameTimeBuffer>(_settings.SampleCount());
    _displayer = std::make_unique<FpsGraphDisplayer>(_settings, *_samples);
    if (_settings.captureInTheBackground) return StartMeasuring();
    if (const Ref<ITesterGUIService> panel = Core::GetService<ITesterGUIService>()) {
        _waitForPanel = panel->OnVisibilityChanged.Subscribe([this](bool visible) {
            if (visible) StartMeasuring();
        });
    }
}

void FpsCounterService::OnDeinitialize() {
    StopMeasuring();
    _waitForPanel.Dispose();
    SetVisbile(false);
}

void FpsCounterService::StartMeasuring() {
    // A second pair of subscriptions would add each frame's time twice.
    if (IsMeasuring()) return;
    const Ref<IUpdateHostService> host = Core::GetService<IUpdateHostService>();
    if (!host) return;
    _measuring += host->Update.Subscribe([this] { _samples->Add(Time::UnscaledDeltaTime()); });
    _measuring += host->Update.Subscribe([this] {
        if (_isVisible) _displayer->RedrawTexture();
    });
}

void FpsCounterService::SetVisbile(bool visible) {
    if (_isVisible == visible) return;
    if (visible) {
        // Without stored positions the graph sits along the bottom.
        _displayer->SetXStart(FloatParam("fpsXStart", 0.02f).Value());
        _displayer->SetXEnd(FloatParam("fpsXEnd", 0.98f).Value());
        _displayer->SetYStart(FloatParam("fpsYStart", 0.86f).Value());
        _displayer->SetYEnd(FloatParam("fpsYEnd", 0.95f).Value());
    }
    _isVisible = visible;
    _displayer->SetShown(visible);
    if (visible) {
        _drawing = TesterGUIDocumentHandler::Instance()->OnGUIEvent.Subscribe([this] { _displayer->OnGUI(); });
        StartMeasuring();
    } else {
        _drawing.Dispose();
    }
}

// The description is not stored. The marker is a sample of -1 that moves through the ring like a
// frame time.
void FpsCounterService::PlaceFPSMarker(const std::string&) { _samples->Add(FpsGraphDisplayer::specialMarkerValue); }

}  // namespace Helvanta::TesterGUI
