#include "flow/saving/PeriodicSaveSystem.h"

#include "backend/time/TimeSystem.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowSystem.h"
#include "flow/saving/UserDeviceInspector.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindow.h"
#include "ui/window/UIWindowContainer.h"

namespace {

void RequestSave(std::string_view reason) {
    BridgeLog::Log(reason, LogMessageType::GAME_FLOW);
    Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
}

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
}

void PeriodicSaveSystem::UpdateSystem() {
    _currentSaveEta -= Time::DeltaTime();
    if (_currentSaveEta < 0) RequestSave("PeriodicSaveSystem.UpdateSystem - _currentSaveEta<0");

    if (!_idleSeconds) return;
    *_idleSeconds -= Time::DeltaTime();
    if (*_idleSeconds <= 0) RequestSave("PeriodicSaveSystem.UpdateSystem - _idleSeconds <= 0 && _countIdleTime");
}

void PeriodicSaveSystem::UpdateNextSaveTime() {
    BridgeLog::Log("PeriodicSaveSystem - Update next save time");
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
