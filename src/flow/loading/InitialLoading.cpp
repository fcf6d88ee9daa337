/*
 * Times the first loading and, through a check at a fixed interval, sends an event when it takes
 * too long. Start opens the first stage of the progress system and sets the start time; TryFinish
 * ends both and freezes the duration. Whether the start time is set is what tells a running load
 * from a finished one.
 */
#include "flow/loading/InitialLoading.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "backend/time/TimeSystem.h"
#include "config/DebugSettings.h"
#include "engine/core/Time.h"
#include "flow/GameFlowEvents.h"
#include "flow/loading/LoadingProgressSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"

namespace {
constexpr double WatchIntervalSeconds = 5;
constexpr double PatienceSeconds = 60;
constexpr double LowDevicePatienceSeconds = 90;
}  // namespace

void InitialLoading::Start() {
    const Ref<LoadingProgressSystem> progress = Systems::Get<LoadingProgressSystem>();
    progress->StartLoading();
    progress->StartNextLoadingStage(LoadingProgressSystem::MaxProgressAfterMainSceneLoad, "loading_resources");
    _startedAt = Time::RealTime();
    _watchdog = Observables::Interval(WatchIntervalSeconds).Subscribe([this] { ReportIfStuck(); });
}

void InitialLoading::TryFinish() {
    // Also covers a call made before Start.
    if (!_startedAt) return;
    _watchdog.Dispose();
    Systems::Get<LoadingProgressSystem>()->FinishLoading();
    // Must come before the reset: without a start time, Elapsed returns the stored duration.
    _duration = Elapsed();
    _startedAt.reset();
}

TimeSpan InitialLoading::Elapsed() const {
    return _startedAt ? TimeSpan::FromSeconds(Time::RealTime() - *_startedAt) : _duration;
}

void InitialLoading::ReportIfStuck() const {
    // Checks come every 5 seconds, so a report follows the limit by up to about 5 seconds and
    // repeats until TryFinish stops the checks.
    if (Elapsed().TotalSeconds() <= (DebugSettings::IsLowDevice() ? LowDevicePatienceSeconds : PatienceSeconds)) return;
    // Waiting for the network is not a fault of the game's.
    const Ref<TimeSystem> clock = Systems::Find<TimeSystem>();
    if (!clock || !clock->TimeSystemNetworkCheckDone()) return;

    const Ref<PluginManagerFacade> plugins = Systems::Get<PluginManagerFacade>();
    // Until the plugins are ready the parameter is not consulted and the event goes out
    // regardless; afterwards it needs TRUE.
    if (!plugins->PluginManagerReady() || plugins->GetParameter("ENABLE_LOADING_REPORT") == "TRUE")
        EventsManager::SendEvent<LoadingStuckGameEvent>();
}
