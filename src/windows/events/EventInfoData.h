#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "ui/binding/MediatorData.h"

class LeaderboardRewardContainer;
class TimedEventCompanyInstance;

// An event as its info window and its announcement show it. TimedEventCompanySystem fills it in.
struct EventInfoData : MediatorData {
    bool EventCompanyUnlocked() const { return CurrentRankMainComp >= RequiredRank; }

    // It is not the event that was launched last.
    bool FirstEventLaunch = false;
    bool RewardAvailable = false;
    // Already translated.
    std::string NameLocKey;
    std::string DescLocKey;
    int RequiredRank = 0;
    int CurrentRankMainComp = 0;
    Sprite ImageSprite;
    // The best prizes of the leaderboard.
    std::vector<const LeaderboardRewardContainer*> Rewards;
    std::shared_ptr<TimedEventCompanyInstance> EventInstance;
};
