#pragma once

#include <vector>

#include "analytics/IEventsGroup.h"

namespace Analytics {

// Milestones for the attribution service: ads watched, drone ads, objectives claimed in some ranks, main-company
// rank-ups ("Level_07"), a few tutorial steps and the pass purchases, each once per install.
class AppsFlyerQaEventsGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "AppsFlyerQaEventsGroup"; }
    void Initialize() override;
    std::string Serialize() override;
    void Deserialize(std::string_view text) override;

private:
    struct PersistentData {
        int numWatchedAds = 0;
        int numFinishedMissionsSecondRank = 0;
        int numFinishedMissionsFourthRank = 0;
        int numWatchedDroneAds = 0;
        int numFinishedMissionsEighthRank = 0;
        int numFinishedMissionsFourteenthRank = 0;
        std::vector<std::string> reportedSteps;
    };
    PersistentData _data;
};

}  // namespace Analytics
