/*
 * Moves the loading figure a little on each update and holds it at the current stage's cap.
 * StartLoading begins the updates, StartNextLoadingStage changes caption and cap, and
 * FinishLoading jumps to 100 and ends the updates.
 */
#include "flow/loading/LoadingProgressSystem.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowEvents.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "ui/localization/PreloadedLocalizations.h"

namespace {
constexpr double LongestStageSeconds = 60;
}

DESCRIBE(LoadingProgressSystem) { type.Base<GameSystem>(); }

void LoadingProgressSystem::StartLoading() {
    _loadingDisposable = Observables::EveryUpdate().Subscribe([this] { RefreshLoadingProgress(); });
    _loadingProgress.SetValue(0);
}

void LoadingProgressSystem::StartNextLoadingStage(int newMaxProgressToDisplay, std::string_view localeKey) {
    _stateText.SetValue(GameSettings::GetSetting<PreloadedLocalizations>()->GetString(localeKey));
    SetupProgress(newMaxProgressToDisplay);
    // Takes the place of the previous stage's timer, so the minute counts from the latest stage.
    _stageWatchdog =
        Observables::Timer(LongestStageSeconds).Subscribe([] { EventsManager::SendEvent<LoadingStuckGameEvent>(); });
    EventsManager::SendEvent<LoadingUnlockedGameEvent>();
}

void LoadingProgressSystem::FinishLoading() {
    _loadingProgress.SetValue(100);
    // A further refresh would pull the figure from 100 back to the cap.
    _loadingDisposable.Dispose();
}

void LoadingProgressSystem::SetupProgress(int newMaxProgressToDisplay) {
    // A new stage means the last one is complete, so the figure jumps to the old cap. At 7 with an
    // old cap of 20 and a new one of 50, it goes to 20 and creeps on from there.
    if (_loadingProgress.Value() < newMaxProgressToDisplay) _loadingProgress.SetValue(_maxProgressToDisplay);
    _maxProgressToDisplay = newMaxProgressToDisplay;
}

void LoadingProgressSystem::RefreshLoadingProgress() {
    _loadingProgress.SetValue(std::min<float>(_loadingProgress.Value() + Time::DeltaTime(), _maxProgressToDisplay));
}
