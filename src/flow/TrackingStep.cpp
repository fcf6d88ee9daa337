// The question about the advertising identifier, and the game's window that may come before it.

#include "backend/plugins/PluginManagerFacade.h"
#include "flow/GameFlowEvents.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "sdk/core/Core.h"
#include "sdk/privacy/Consent.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindowContainer.h"
#include "ui/window/WindowCommands.h"
#include "windows/startup/IDFAWindowMediator.h"

namespace {

using Helvanta::Privacy::ConsentType;
using Helvanta::Privacy::IConsentService;

// Only the exact text TRUE counts as on; a missing parameter or "true" in small letters is off.
bool IsOn(const char* parameter) {
    return Systems::Get<PluginManagerFacade>()->GetParameter(parameter).value_or("") == "TRUE";
}

Task<> AskForAdvertisingIdentifier() {
    // Without a consent service nothing is asked, and the callers go on as if the question were
    // over.
    if (const Ref<IConsentService> consent = Core::GetService<IConsentService>())
        co_await consent->AskForConsentAsync(ConsentType::AdvertisingIdentifier);
}

void Announce(bool withPrePopup) { EventsManager::SendEvent(IDFAShownGameEvent{.WithPrePopup = withPrePopup}); }

// Both parameters are taken by value, since this runs on after the button's callback has returned.
// The result is set last, so that TryAwaitIdfa resumes only after the close command and the event.
Task<> AnswerThenClose(TaskCompletionSource<bool> answered, std::string windowName) {
    co_await AskForAdvertisingIdentifier();
    CloseWindowCommand(windowName).Execute();
    Announce(true);
    answered.TrySetResult(true);
}

// The window's button asks; the window goes once the answer is in, and the step ends with it.
Task<> AskAfterWindow() {
    // The copies captured below must complete the same task that is awaited at the end.
    const TaskCompletionSource<bool> answered;
    const Template<UIWindow> window = UIWindowContainer::Main().GetWindow<IDFAWindow>();
    const auto data = std::make_shared<IDFAWindowMediatorData>();
    data->ContinueAction = [answered, name = OpenDialogVO{.WindowPrefab = window}.WindowName(),
                            asked = false]() mutable {
        // The first press finds false, sets true and goes on; a second press while the question is
        // open finds true and stops here.
        if (std::exchange(asked, true)) return;
        AnswerThenClose(answered, name).Forget();
    };
    EventsManager::SendEvent(OpenDialogGameEvent{OpenDialogVO{
        .WindowPrefab = window, .PropertiesVO = data, .Animate = false, .ForceShow = true, .PauseInput = true}});
    co_await answered.GetTask();
}

}  // namespace

// With the first parameter off, neither question nor event follows. With both on, the window leads
// to the question; with the first alone, the question comes directly and the event says that no
// window preceded it.
Task<> GameFlowSystem::TryAwaitIdfa() {
    if (!IsOn("ENABLE_IDFA")) co_return;
    if (IsOn("ENABLE_IDFA_WINDOW")) {
        co_await AskAfterWindow();
        co_return;
    }
    co_await AskForAdvertisingIdentifier();
    Announce(false);
}
