/*
 * Turns a line of news, or the answer to a tap, into a request to open the toast window. The
 * factories only prepare a command; Execute does the opening, and does nothing at all while the
 * debug settings disable toasts. The at-once flag set by AnswerToATap decides there how the toast
 * is queued and whether it can become outdated.
 */
#include "windows/toast/OpenToastCommand.h"

#include "config/DebugSettings.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/objectives/Objective.h"
#include "ui/localization/Localize.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindow.h"
#include "windows/toast/MessageToastMediator.h"

OpenToastCommand OpenToastCommand::ForCompleted(std::shared_ptr<const Objective> objective) {
    // The callable shares ownership of the objective, so the words can be made again after the
    // caller has let go of it.
    return OpenToastCommand(
        [objective = std::move(objective)] {
            return objective->ShortDescriptionLabel() + " - " + Localize::Text("objective_completed");
        },
        "objective_done");
}

namespace {

// An answer to an earlier tap gives way to the answer to this one; news goes back in line behind it, to be seen.
bool AnAnswerIsUp() {
    const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>();
    const Ref<IMessageToast> up = windows ? windows->GetWindowInstance<IMessageToast>() : nullptr;
    return up && up->AnswersATap();
}

}  // namespace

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
    // Left unset for news, which therefore never becomes outdated.
    if (_atOnce) data.AnswerBefore = UIWindow::WindowsShown();
    OpenWindowCommand<IMessageToast, MessageToastData>(
        data, {.forceShow = _atOnce, .closeRemoveLast = _atOnce && AnAnswerIsUp(), .pauseInput = false})
        .Execute();
}
