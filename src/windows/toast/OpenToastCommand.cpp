#include "windows/toast/OpenToastCommand.h"

#include "config/DebugSettings.h"
#include "framework/settings/GameSettings.h"
#include "rewards/objectives/Objective.h"
#include "ui/localization/Localize.h"
#include "windows/toast/MessageToastMediator.h"

OpenToastCommand OpenToastCommand::ForCompleted(const Objective& objective) {
    return OpenToastCommand(objective.ShortDescriptionLabel() + " - " + Localize::Text("objective_completed"),
                            "objective_done");
}

void OpenToastCommand::Execute() {
    if (GameSettings::GetSetting<DebugSettings>()->disableToasts) return;
    MessageToastData data;
    data.Message = _toastMessage;
    data.Sound = _sound;
    OpenWindowCommand<IMessageToast, MessageToastData>(data, {.pauseInput = false}).Execute();
}
