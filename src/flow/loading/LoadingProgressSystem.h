#pragma once

#include <string>

#include "engine/core/rx/ReactiveProperty.h"
#include "framework/systems/GameSystem.h"

// The loading screen's figure, from 0 to 100, and its caption. The figure measures no work: each stage names a cap, and
// it creeps there by a point a second. A stage that lasts a minute is reported as stuck.
class LoadingProgressSystem : public GameSystem {
    REFLECTED(LoadingProgressSystem);

    // The loading scene's share.
    static constexpr int MaxProgressAfterMainSceneLoad = 20;

    void RemoveSystem() override { _loadingDisposable.Dispose(); }

    void StartLoading();
    // The key is that of a preloaded text.
    void StartNextLoadingStage(int newMaxProgressToDisplay, std::string_view localeKey);
    void FinishLoading();

    ReadOnlyReactiveProperty<float> LoadingProgress() const { return _loadingProgress; }
    ReadOnlyReactiveProperty<std::string> StateText() const { return _stateText; }
    int MaxProgressToDisplay() const { return _maxProgressToDisplay; }

private:
    void SetupProgress(int newMaxProgressToDisplay);
    void RefreshLoadingProgress();

    ReactiveProperty<float> _loadingProgress{0};
    ReactiveProperty<std::string> _stateText{"loading"};
    int _maxProgressToDisplay = 0;
    Subscription _loadingDisposable;
    Subscription _stageWatchdog;
};
