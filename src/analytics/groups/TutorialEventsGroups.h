#pragma once

#include <vector>

#include "analytics/IEventsGroup.h"
#include "engine/core/DateTime.h"

namespace Analytics {

// "tutorial" once for each step and state of the tutorial.
class TutorialEventsGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "TutorialEventsGroup"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;

private:
    std::vector<std::string> _reportedSteps;
};

// "tutorial_step_finish_event" once for each step, with the seconds it took.
class TutorialEventsGroupV2 : public IEventsGroup {
public:
    std::string_view Name() const override { return "TutorialEventsGroupV2"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;

private:
    struct Step {
        std::string name;
        DateTime startTime;
        bool completed = false;
    };
    std::vector<Step> _reportedSteps;
};

}  // namespace Analytics
