/*
 * Shows the first part of the loading bar while MainScene is read in the background, then lets
 * that scene take over. LoadMainScene starts the initial loading, polls the read once a frame and
 * holds activation back until the bar has filled its share. GameInitScript then hands control to
 * the game flow through Preload.
 */
#include "flow/loading/InitLoadingSceneScript.h"

#include "engine/app/Screen.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"
#include "flow/GameFlowSystem.h"
#include "flow/loading/LoadingProgressSystem.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "ui/localization/PreloadedLocalizations.h"

namespace {

// Reading counts as done from this fraction on; the tween covers the rest.
constexpr float ReadProgress = 0.9f;
constexpr float LastStretchSeconds = 0.5f;

// The engine's own, since the loading scene is gone by then.
Task<> LogLoadTime(std::shared_ptr<SceneLoad> load) {
    // The load is held by value, so it stays alive for this wait even after LoadMainScene has
    // ended.
    const double startedAt = Time::RealTime();
    co_await WaitUntil([load] { return load->isDone; });
    BridgeLog::Log(fmt::format("Load MainScene time {:.0f}", (Time::RealTime() - startedAt) * 1000),
                   LogMessageType::FILELOADING);
}

}  // namespace

DESCRIBE(InitLoadingSceneScript) {
    type.Base<Component>()
        .Field("progressBar", &InitLoadingSceneScript::_progressBar)
        .Field("progressText", &InitLoadingSceneScript::_progressText)
        .Field("progressLabel", &InitLoadingSceneScript::_progressLabel);
}

void InitLoadingSceneScript::Awake() {
    Screen::SetNeverSleep(true);
    BridgeLog::Log("Set screen sleep timeout: Never Sleep", LogMessageType::GAME_FLOW);
}

void InitLoadingSceneScript::Start() {
    CommonCheatsScript::TryInstantiateDebugConsole();
    LoadMainScene().Forget();
}

Task<> InitLoadingSceneScript::LoadMainScene() {
    if (_progressLabel)
        _progressLabel->SetText(GameSettings::GetSetting<PreloadedLocalizations>()->GetString("loading_resources"));
    ShowProgress(0);
    // Lets a frame pass with the caption and the zero in place before the heavier work begins.
    co_await NextFrame();
    GameFlowSystem::StartInitialLoading();
    co_await NextFrame();

    const std::shared_ptr<SceneLoad> load = Scene::LoadAsync("MainScene");
    // Keeps the new scene from taking over before the bar has reached its end.
    load->allowActivation = false;
    LogLoadTime(load).Forget();
    while (load->progress < ReadProgress) {
        ShowProgress(load->progress);
        co_await NextFrame();
    }
    // From a progress of 0.9 the bar runs from 18 to 20 percent in half a second, and activation
    // waits for it.
    co_await Tweens::Value(*this, load->progress, 1, LastStretchSeconds, [this](float value) { ShowProgress(value); });
    load->allowActivation = true;
}

void InitLoadingSceneScript::ShowProgress(float fraction) {
    // The fraction goes from 0 to 1 and is scaled to this scene's share of 20: a fraction of 0.45
    // is shown as 9.00%.
    const float percent = fraction * LoadingProgressSystem::MaxProgressAfterMainSceneLoad;
    if (_progressBar) _progressBar->SetValue(percent);
    if (_progressText) _progressText->SetText(Strings::Format("{0:F2}%", percent));
}

DESCRIBE(GameInitScript) { type.Base<Component>(); }

void GameInitScript::Start() {
    Systems::Get<GameFlowSystem>()->Preload();
    Node().Destroy();
}
