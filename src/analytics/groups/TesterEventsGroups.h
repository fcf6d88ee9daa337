#pragma once

#include "analytics/IEventsGroup.h"

namespace Analytics {

// "qa_identifier" once per device and user id when the cheat console registers its commands; the player counts as a
// tester from then on.
class TesterEvent : public IEventsGroup {
public:
    std::string_view Name() const override { return "TesterEvent"; }
    void Initialize() override;
};

// "tester_status_assign_event" each time the cheat console registers its commands.
class TesterEventsGroupV2 : public IEventsGroup {
public:
    std::string_view Name() const override { return "TesterEventsGroupV2"; }
    void Initialize() override;
};

// "window_enter_event" with the window's name for every window the game asks to open, but the HUD and the idle cash.
class WindowEnterEventsGroupV2 : public IEventsGroup {
public:
    std::string_view Name() const override { return "WindowEnterEventsGroupV2"; }
    void Initialize() override;
};

}  // namespace Analytics
