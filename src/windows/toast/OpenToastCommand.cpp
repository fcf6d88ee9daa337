#include "windows/toast/OpenToastCommand.h"

#include "config/DebugSettings.h"
#include "framework/settings/GameSettings.h"
#include "rewards/objectives/Objective.h"
#include "ui/localization/Localize.h"
#include "ui/window/UIWindow.h"
#include "windows/toast/MessageToastMediator.h"

OpenToastCommand OpenToastCommand::ForCompleted(std::shared_ptr<const Objective> objective) {
    return OpenToastCommand(
        [objective = std::move(objective)] {
            return objective->ShortDescriptionLabel() + " - " + Localize::Text("objective_completed");
        },
        "objective_done");
}

OpenToastCommand OpenToastCommand::AnswerToATap(Words toastMessage) {
    OpenToastCommand command(std::move(toastMessage));
    command._atOnce = true;
    return command;
}

void OpenToastCommand::Execute() {
    if (GameSettings::GetSetting<DebugSettings>()->disableToasts) return;
    MessageToastData data;
    data.Message = _toastMessage;
    data.Sound = _sound;
    if (_atOnce) data.AnswerBefore = UIWindow::WindowsShown();
    OpenWindowCommand<IMessageToast, MessageToastData>(
        data, {.forceShow = _atOnce, .closeRemoveLast = _atOnce, .pauseInput = false})
        .Execute();
}
