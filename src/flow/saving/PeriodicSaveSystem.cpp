#include "flow/saving/PeriodicSaveSystem.h"

#include <fmt/format.h>

#include "backend/time/TimeSystem.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowSystem.h"
#include "flow/saving/UserDeviceInspector.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "save/ResolveConflictGameEvent.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindow.h"
#include "ui/window/UIWindowContainer.h"

namespace {

// The closing window is still in its layer, unless it hides without an animation.
bool IsLastDialog(const std::string& closing) {
    const Ref<CanvasUISystem> windows = Systems::Get<CanvasUISystem>();
    for (const UILayerEnum layer : {UILayerEnum::Dialogs, UILayerEnum::Popups, UILayerEnum::Lock}) {
        for (const Ref<UIWindow>& window : windows->GetLayer(layer)->AllUIwindows()) {
            if (window->Name() != closing) return false;
        }
    }
    return true;
}

}  // namespace

DESCRIBE(PeriodicSaveSystem) { type.Base<UpdatedSystem>(); }

void PeriodicSaveSystem::AwakeSystem() {
    _disposables += EventsManager::AddListener<OpenDialogGameEvent>(this, &PeriodicSaveSystem::DialogOpenedHandler);
    _disposables += EventsManager::AddListener<CloseDialogGameEvent>(
        [this](const CloseDialogGameEvent& event) { Guarded(*this, [&] { DialogClosedHandler(event); }); });
    // The stamps that moved with the clock are the save's only in memory until then: a save that a kill overtook would
    // leave the device's on the disk, for the next start to read by the service's clock.
    _disposables += EventsManager::AddListener<ClockSetGameEvent>([this] { _currentSaveEta = 0; });
    // A conflict is another device's save met: the two play one save, and the other finds this one's fresh only if it
    // comes at the pace of two devices from now on, not at the end of the countdown that one device set.
    _disposables += EventsManager::AddListener<ResolveConflictGameEvent>(
        [this] { _currentSaveEta = std::min(_currentSaveEta, MultiDeviceSaveEta); });
}

void PeriodicSaveSystem::UpdateSystem() {
    _currentSaveEta -= Time::DeltaTime();
    if (_currentSaveEta < 0) {
        // Asked again every frame until a save really starts, but logged once: the welcome back, say, holds saving
        // for as long as it shows, and a line a frame would bury every other line.
        if (!_overdueSince) {
            _overdueSince = Time::RealTime();
            BridgeLog::Log("PeriodicSaveSystem.UpdateSystem - _currentSaveEta<0", LogMessageType::GAME_FLOW);
        }
        Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
    }

    if (!_idleSeconds) return;
    const bool wasDue = *_idleSeconds <= 0;
    *_idleSeconds -= Time::DeltaTime();
    if (*_idleSeconds > 0) return;
    if (!wasDue)
        BridgeLog::Log("PeriodicSaveSystem.UpdateSystem - _idleSeconds <= 0 && _countIdleTime",
                       LogMessageType::GAME_FLOW);
    Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
}

void PeriodicSaveSystem::UpdateNextSaveTime() {
    BridgeLog::Log("PeriodicSaveSystem - Update next save time");
    if (const std::optional<double> since = std::exchange(_overdueSince, std::nullopt); since && _currentSaveEta < 0)
        BridgeLog::Log(fmt::format("PeriodicSaveSystem - the save due for {:.1f} s starts", Time::RealTime() - *since),
                       LogMessageType::GAME_FLOW);
    _currentSaveEta =
        UserDeviceInspector::GetLastTimeLoggedDeviceCount() > 1 ? MultiDeviceSaveEta : SingleDeviceSaveEta;
    StopIdleTimer();
}

void PeriodicSaveSystem::DialogOpenedHandler(const OpenDialogGameEvent& event) {
    const Template<UIWindow>& window = event.OpenDialogVO.WindowPrefab;
    if (window && window->WindowLayer() != UILayerEnum::Notifications) StopIdleTimer();
}

void PeriodicSaveSystem::DialogClosedHandler(const CloseDialogGameEvent& event) {
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    if (!sites || !sites->CurrentAssemblyCompany()) return;

    const std::string& name = event.CloseDialogVO.DialogName;
    Template<UIWindow> window = UIWindowContainer::Current().GetWindow(name);
    if (!window) window = UIWindowContainer::Main().GetWindow(name);
    if (!window) return;

    const UILayerEnum layer = window->WindowLayer();
    if ((layer == UILayerEnum::Popups || layer == UILayerEnum::Dialogs) && IsLastDialog(name)) StartIdleTimer();
}
