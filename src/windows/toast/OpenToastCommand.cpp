#include "windows/toast/OpenToastCommand.h"

#include "config/DebugSettings.h"
#include "framework/settings/GameSettings.h"
#include "windows/toast/MessageToastMediator.h"

void OpenToastCommand::Execute() {
    if (GameSettings::GetSetting<DebugSettings>()->disableToasts) return;
    MessageToastData data;
    data.Message = _toastMessage;
    OpenWindowCommand<IMessageToast, MessageToastData>(data, {.pauseInput = false}).Execute();
}
