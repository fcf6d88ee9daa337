/*
 * Chooses a graphics level by measurement when none is saved, then hands over to the adaptive
 * render scale. AwakeSystem has to run first, as it fetches the settings used everywhere else
 * here. StartBenchmark creates AdaptiveRendering only after the test, so its scale changes do not
 * mix with the measurements. A finished test leaves a flag that TryShowToastFromQualityTest uses
 * up.
 */
#include "world/quality/QualitySystem.h"

#include "engine/app/Application.h"
#include "engine/core/Strings.h"
#include "engine/core/async/Task.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "ui/localization/Localize.h"
#include "windows/toast/OpenToastCommand.h"
#include "world/quality/AdaptiveRendering.h"
#include "world/quality/FpsTest.h"
#include "world/quality/GameQualitySettings.h"

namespace {

constexpr int TestFrameRate = 60;
constexpr int SettlingFrames = 3;

// Frames run free of the battery saver and the display until the result is disposed.
Subscription LiftFrameCap() {
    // The current values are captured before the new ones are set, so disposing the result brings
    // back what was in force.
    Subscription restore([rate = Application::TargetFrameRate(), sync = Application::VSyncCount()] {
        Application::SetTargetFrameRate(rate);
        Application::SetVSyncCount(sync);
    });
    Application::SetVSyncCount(0);
    Application::SetTargetFrameRate(TestFrameRate);
    return restore;
}

}  // namespace

DESCRIBE(QualitySystem) { type.Base<GameSystem>(); }

QualitySystem::QualitySystem() = default;
QualitySystem::~QualitySystem() = default;

void QualitySystem::AwakeSystem() { _qualitySettings = GameSettings::GetSetting<GameQualitySettings>(); }

Task<> QualitySystem::StartBenchmark() {
    co_await TryTestQuality();
    _adaptiveRendering = std::make_unique<AdaptiveRendering>(_qualitySettings->MinDpi());
    _adaptiveRendering->Run(_qualitySettings->LowFps());
}

Task<> QualitySystem::TryTestQuality() {
    if (!_qualitySettings->IsQualityLevelSaved()) co_await TestQuality();
}

Task<> QualitySystem::TestQuality() {
    BridgeLog::Log("Run quality level test started", LogMessageType::GAME_FLOW);
    // Held in a local, so the old frame cap returns whenever this coroutine ends, also by an
    // exception.
    const Subscription freeFrames = LiftFrameCap();
    int chosen = static_cast<int>(_qualitySettings->DefaultQualityLevel().Level);
    for (int level = chosen; level < std::ssize(_qualitySettings->AllQualityLevels()); ++level) {
        const float fps = co_await MeasureLevel(level);
        // With limits of 25 and 30, a level at 40 fps leads on to the next, 27 keeps the level and
        // stops, and 20 stops and goes one level back. Level 0 has nothing below it and stays.
        chosen = fps < _qualitySettings->LowFps() ? std::max(level - 1, 0) : level;
        if (fps < _qualitySettings->HighFps()) break;
    }
    // Measuring also applies and saves each level tried, so the chosen one has to be set again at
    // the end.
    _qualitySettings->SetQuality(chosen);
    _didRunQualitySystemThisLaunch = true;
}

Task<float> QualitySystem::MeasureLevel(int index) {
    _qualitySettings->SetQuality(index);
    // Gives the new level a few frames to take effect before any are sampled.
    for (int frame = 0; frame < SettlingFrames; ++frame) co_await NextFrame();
    const float fps = co_await FpsTest::Run();
    BridgeLog::Log(Strings::Format("Run quality level test quality: {0} FPS: {1}",
                                   _qualitySettings->CurrentQualityLevel().NameLocalizationKey, fps),
                   LogMessageType::GAME_FLOW);
    co_return fps;
}

void QualitySystem::TryShowToastFromQualityTest() {
    // Reading the flag clears it, so one test leads to one toast at most.
    if (!std::exchange(_didRunQualitySystemThisLaunch, false)) return;
    OpenToastCommand([level = _qualitySettings->CurrentQualityLevel().NameLocalizationKey] {
        return Localize::Text("settings_auto_quality", {{"QUALITY", Localize::Text(level)}});
    }).Execute();
}
