/*
 * Connects the update window's taps to closing and to the app store, and opens the window as an
 * awaitable step. The task from OpenUpdateDialog finishes when a close event names this window.
 */
#include "windows/startup/UpdateWindowMediator.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindowContainer.h"

void UpdateWindowMediator::AddListeners() {
    _disposables += _typedView->TapSkip.Subscribe([this] { CloseWindow(); });
    _disposables += _typedView->TapDownload.Subscribe([] { Systems::Get<PluginManagerFacade>()->ShowAppInAppStore(); });
}

Task<> CanvasUISystem::OpenUpdateDialog(bool isForced) {
    const auto data = std::make_shared<UpdateWindowData>();
    data->IsForced = isForced;
    const OpenDialogVO request{.WindowPrefab = UIWindowContainer::Main().GetWindow<UpdateWindow>(),
                               .PropertiesVO = data};
    OpenDialog(request);
    if (!request.WindowPrefab) co_return;

    // The name is copied into the filter, which lets close events of other dialogs pass without
    // ending the wait.
    const auto isItsClose = [name = request.WindowName()](const CloseDialogGameEvent& event) {
        return event.CloseDialogVO.DialogName == name;
    };
    // An error during the wait is logged and the task still completes normally.
    try {
        co_await FirstValue(EventsManager::EventAsObservable<CloseDialogGameEvent>().Where(isItsClose));
    } catch (const std::exception& error) {
        BridgeLog::LogError(error.what(), LogMessageType::GAME_FLOW);
    }
}
