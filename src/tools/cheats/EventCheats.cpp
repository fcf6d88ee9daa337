/*
 * Offers two console commands for the timed event company: one wipes its data, the other loads the
 * running event's company into gameplay.
 */
#include "events/company/TimedEventCompanySystem.h"
#include "flow/GameFlowSystem.h"
#include "framework/systems/Systems.h"
#include "tools/cheats/Cheats.h"

void Cheats::AddEvents(CommandGroup& commands) {
    commands.Add("ClearEventData", [] { Systems::Get<TimedEventCompanySystem>()->ClearEventCompanyData(true); });
    commands.Add("CurrentEventCompany", [] {
        const auto event = Systems::Get<TimedEventCompanySystem>()->CurrentInstance();
        // The instance may be empty, and the next line dereferences it.
        if (!event) throw std::runtime_error("There is no event");
        Systems::Get<GameFlowSystem>()->LoadGameplay(event->CompanyTemplate(), true);
    });
}
