#include "backend/time/TimeSystem.h"

#include "config/DebugSettings.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"
#include "sdk/core/Core.h"
#include "sdk/time/ServerDateTimeService.h"
#include "ui/localization/PreloadedLocalizations.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/GeneralInfoWindow.h"

using Helvanta::ServerTime::ServerDateTimeService;

namespace {

// The notice comes back this often while the time does not come, for a player who closed it.
constexpr double PopupIntervalSeconds = 25;

// Whether the service has failed to give the time so far: every source that it asks has answered nothing, and it
// waits to ask again. A first attempt still under way has not failed, and neither has a request that waits after
// its SNTP attempt to ask over HTTPS (a service that serves no SNTP answers that way, a second later).
bool HasAnsweredNothing(const ServerDateTimeService& service) {
    return service.IsWaitingToResend() && !service.CurrentRequestProcessorIsNtp();
}

bool IsForcedOffline() {
    int mode = 0;
    Systems::Get<SaveSystem>()->LoadInt(PrefsKeysEnum::ForceOfflineMode, mode);
    return mode == 1;
}

void ShowNoInternetPopup() {
    const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>();
    if (!windows || windows->GetWindowInstance<IGeneralInfoWindow>()) return;
    windows->OpenErrorDialog({}, GameSettings::GetSetting<PreloadedLocalizations>()->GetString("DateTimeError"),
                             GeneralInfoWindowType::Error, OverlayMode::none);
}

void HideNoInternetPopup() {
    const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>();
    if (const auto popup = windows ? windows->GetWindowInstance<IGeneralInfoWindow>().As<UIWindow>() : nullptr)
        CloseWindowCommand(popup->Node()).Execute();
}

}  // namespace

DESCRIBE(TimeSystem) { type.Base<GameSystem>(); }

Task<> TimeSystem::SetServerTime() {
    const double startedAt = Time::RealTime();
    const Ref<ServerDateTimeService> service = Core::GetService<ServerDateTimeService>();
    if (!service || !service->IsInitialized()) throw std::runtime_error("ServerDateTimeService not initialized");

    _serviceBack.Dispose();
    const bool mustWait = !service->WasReceived();
    if (mustWait) {
        BridgeLog::Log("Time Init", LogMessageType::GAME_FLOW);
        if (IsForcedOffline()) {
            TakeTheDevicesTime();
            _timeSystemNetworkCheckDone = true;
            co_return;
        }

        // The notice tells of a failure, not of a check under way: it opens as soon as the service has answered
        // nothing, and again every 25 s while the wait goes on.
        const Subscription reminder = Observables::EveryUpdate()
                                          .First([service] { return service && HasAnsweredNothing(*service); })
                                          .Concat(Observables::Interval(PopupIntervalSeconds, TimeKind::Real))
                                          .Subscribe(ShowNoInternetPopup);
        const Task<int> outcome =
            WhenAny(NextValue(service->ReceivedSuccessfully), NextValue(service->FailedToReceive));
        if (!service->IsDateTimeRequestPending()) {
            BridgeLog::Log("Time Init - Refresh", LogMessageType::GAME_FLOW);
            service->RefreshDateTimeFromServer();
        }
        // Once the service has given up, as its settings allow, the game plays on with the device's clock, as offline,
        // and the notice says that the time could not be checked.
        if (!service->WasReceived() && co_await outcome == 1) {
            BridgeLog::Log("Time Init - Failed, on the device's clock", LogMessageType::GAME_FLOW);
            TakeTheDevicesTime();
            _serviceBack = service->ReceivedSuccessfully.Subscribe([this, service] {
                if (service) TakeTheServicesTimeDuringPlay(*service);
            });
            _timeSystemNetworkCheckDone = true;
            co_return ShowNoInternetPopup();
        }
    }

    BridgeLog::Log("Time Init - Done", LogMessageType::GAME_FLOW);
    _receivingTime = Time::RealTime();
    _serverTimeReceived = service->Current();
    _onTheDevicesClock = false;
    _timeSystemNetworkCheckDone = true;
    if (mustWait) HideNoInternetPopup();
    BridgeLog::Log(Strings::Format("SetServerTime time {0}", Time::RealTime() - startedAt),
                   LogMessageType::LOADING_TIMES);
}

void TimeSystem::TakeTheDevicesTime() {
    // Taken once, as the service's would be: a clock set on while the game runs moves nothing.
    _receivingTime = Time::RealTime();
    _serverTimeReceived = DateTime::UtcNow();
    _onTheDevicesClock = true;
}

void TimeSystem::AskTheServiceAgain() {
    const Ref<ServerDateTimeService> service = Core::GetService<ServerDateTimeService>();
    if (!_onTheDevicesClock || !_serviceBack || !service || service->IsDateTimeRequestPending()) return;
    service->RefreshDateTimeFromServer();
}

void TimeSystem::MoveWithTheClock(const std::string& name, std::function<void(TimeSpan)> move) {
    if (_onTheDevicesClock && _serviceBack) _stampsToMove[name] = std::move(move);
}

void TimeSystem::TakeTheServicesTimeDuringPlay(const ServerDateTimeService& service) {
    _serviceBack.Dispose();
    const DateTime before = GetCurrentTime();
    _receivingTime = Time::RealTime();
    _serverTimeReceived = service.Current();
    _onTheDevicesClock = false;
    const TimeSpan moved = GetCurrentTime() - before;
    BridgeLog::Log(Strings::Format("The service's time is taken: the clock moves by {0:F0} s", moved.TotalSeconds()),
                   LogMessageType::GAME_FLOW);
    // The stamps go first, so that nothing that hears of the move reads one that has yet to follow it.
    for (auto& [name, move] : std::exchange(_stampsToMove, {})) {
        try {
            move(moved);
        } catch (const std::exception& error) {
            BridgeLog::LogError(Strings::Format("The stamp {0} stays where it was: {1}", name, error.what()),
                                LogMessageType::GAME_FLOW);
        }
    }
    EventsManager::SendEvent(ClockSetGameEvent{.Moved = moved});
}

DateTime TimeSystem::GetCurrentTime() const {
    if (!_debugSettings) _debugSettings = GameSettings::GetSetting<DebugSettings>();
    if (_debugSettings && _debugSettings->UseDeviceTime())
        return DateTime::Now().AddSeconds(_debugSettings->TimeServerOffsetInSeconds());
    // In ticks: the economy is stepped by the difference of two readings, which whole milliseconds would make uneven.
    return _serverTimeReceived ? *_serverTimeReceived + TimeSpan(0, 0, 1) * ElapsedDeviceTime() : DateTime::UtcNow();
}

double TimeSystem::ElapsedDeviceTime() const { return Time::RealTime() - _receivingTime; }
