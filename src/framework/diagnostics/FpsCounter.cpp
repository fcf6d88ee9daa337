/*
 * Measures the frame rate between two button presses and shows it in three texts. The subscription
 * to the frame updates doubles as the mark that a measurement is running.
 */
#include "framework/diagnostics/FpsCounter.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

DESCRIBE(FpsCounter) {
    type.Base<Component>()
        .Field("averageFpsText", &FpsCounter::_averageFpsText)
        .Field("minFpsText", &FpsCounter::_minFpsText)
        .Field("maxFpsText", &FpsCounter::_maxFpsText)
        .Field("startButton", &FpsCounter::_startButton)
        .Field("stopButton", &FpsCounter::_stopButton);
}

void FpsCounter::Awake() {
    Keep(_startButton->OnClick().Subscribe([this] { StartMeasure(); }));
    Keep(_stopButton->OnClick().Subscribe([this] { StopMeasure(); }));
}

void FpsCounter::StartMeasure() {
    if (_updateHandlerDisposable) return;
    _measurement = {};
    _updateHandlerDisposable = Observables::EveryUpdate().Subscribe([this] { UpdateHandler(); });
}

void FpsCounter::UpdateHandler() {
    const float deltaTime = Time::DeltaTime();
    // A frame of no length would divide by zero below, so it is not counted at all.
    if (deltaTime <= 0) return;
    auto& [numFrames, totalTime, min, max] = _measurement;
    totalTime += deltaTime;
    // Frames over total time, not the mean of the rates: frames of 0.1 s and 0.3 s give 2 / 0.4 =
    // 5.00.
    _averageFpsText->SetText(Strings::Format("Avreage FPS: {0:F2}", static_cast<float>(++numFrames) / totalTime));

    const float current = 1 / deltaTime;
    // The first counted frame sets both extremes, as min starts at the largest float and max at 0.
    if (current < min) _minFpsText->SetText(Strings::Format("Min FPS: {0:F2}", min = current));
    if (current > max) _maxFpsText->SetText(Strings::Format("Max FPS: {0:F2}", max = current));
}
