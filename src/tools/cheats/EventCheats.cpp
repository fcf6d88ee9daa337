#include "events/company/TimedEventCompanySystem.h"
#include "flow/GameFlowSystem.h"
#include "framework/systems/Systems.h"
#include "tools/cheats/Cheats.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindow.h"

namespace {

// What lies over the event's button, so that a player could not reach it now; empty when nothing does.
std::string WhatCoversTheEventButton() {
    if (const auto animations = Systems::Find<AnimationSystem>(); animations && animations->IsPlayingChestAnimation())
        return "a chest or a show is playing";
    if (const auto windows = Systems::Find<CanvasUISystem>()) {
        for (const Ref<UIWindow>& window : windows->GetAllWindows()) {
            if (window && window->IsBlocking()) return window->Name() + " is open";
        }
    }
    return {};
}

}  // namespace

void Cheats::AddEvents(CommandGroup& commands) {
    commands.Add("ClearEventData", [] { Systems::Get<TimedEventCompanySystem>()->ClearEventCompanyData(true); });
    // Enters the event as its button does, and only when a player could reach that.
    commands.Add("CurrentEventCompany", [] {
        const auto event = Systems::Get<TimedEventCompanySystem>()->CurrentInstance();
        if (!event) throw std::runtime_error("There is no event");
        if (const std::string covered = WhatCoversTheEventButton(); !covered.empty())
            throw std::runtime_error("Not while " + covered + ": the event's button cannot be reached");
        Systems::Get<GameFlowSystem>()->LoadGameplay(event->CompanyTemplate(), true);
    });
}
