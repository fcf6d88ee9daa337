/*
 * Reports when the cheat console registers its commands and which windows the game asks to open.
 * Both tester groups listen to the same console event and ignore it unless its Register flag is
 * set. TesterEvent uses the save to avoid sending an id twice in a row; the other two groups keep
 * no state.
 */
#include "analytics/groups/TesterEventsGroups.h"

#include "analytics/AnalyticsSystem.h"
#include "engine/core/Strings.h"
#include "save/SaveSystem.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "ui/window/DialogRequests.h"

namespace Analytics {

void TesterEvent::Initialize() {
    SubscribeToEventsSystem<ConsoleRegisterCheatsGameEvent>([](const ConsoleRegisterCheatsGameEvent& event) {
        if (!event.Register) return;
        const std::optional<std::string> id = AnalyticsSystem::DevToDevUserId();
        // A missing or blank id can't identify a tester, so neither the flag nor the event is
        // sent.
        if (!id || Strings::Trim(*id).empty()) return;
        // Set before the comparison with the saved id, so the flag is renewed even when the event
        // was already sent.
        AnalyticsSystem::SetUserFlagAsTester();
        const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
        if (*id == save->GetString(PrefsKeysEnum::LastSentDevToDevId)) return;
        AnalyticsSystem::LogEvent(AnalyticsType::DevToDev, "qa_identifier",
                                  AnalyticsParameters{{"CrossPlatformUserId", *id}});
        // Only the latest id is kept, so a changed id is reported again.
        save->SaveString(PrefsKeysEnum::LastSentDevToDevId, PrefsTypeEnum::Analytics, *id);
    });
}

void TesterEventsGroupV2::Initialize() {
    SubscribeToEventsSystem<ConsoleRegisterCheatsGameEvent>([](const ConsoleRegisterCheatsGameEvent& event) {
        if (event.Register)
            AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "tester_status_assign_event",
                                      AnalyticsSystem::RefreshUserProperties(AnalyticsParameters{}));
    });
}

void WindowEnterEventsGroupV2::Initialize() {
    SubscribeToEventsSystem<OpenDialogGameEvent>([](const OpenDialogGameEvent& event) {
        const std::string name = event.OpenDialogVO.WindowName();
        // These names are compared exactly, so renaming one of the windows would make it appear in
        // the reports.
        if (name.empty() || name == "TopHudView" || name == "BottomHud" || name == "IdleCashWindow") return;
        AnalyticsSystem::LogEvent(AnalyticsType::Firebase, "window_enter_event",
                                  AnalyticsSystem::RefreshUserProperties({{"window_name", name}}));
    });
}

}  // namespace Analytics
