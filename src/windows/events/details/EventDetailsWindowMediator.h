#pragma once

#include "engine/core/async/Task.h"
#include "ui/binding/Mediator.h"
#include "windows/events/details/EventDetailsWindow.h"
#include "world/theme/IAvatarCustomizationSystem.h"

class TimedEventCompanyInstance;

struct EventDetailsWindowData : MediatorData {
    std::vector<const MilestoneRewardContainer*> MilestoneRewards;
    std::vector<const LeaderboardRewardContainer*> LeaderboardRewards;
    // The highest rank reached in the event.
    int EventCompanyLevel = 1;
    std::function<Task<int>()> GetLeaderboardBracketsTask;
    // The board's best players, read from the service.
    std::function<Task<std::vector<LeaderboardRow>>()> GetTopPlayersTask;
    std::string TitleKey;
    std::string ChampionTitleLocalizationKey;
    Sprite EventSprite;
    bool IsRewardClaimPossible = false;
    ::AvatarViewDescription AvatarViewDescription;
};

// Fills the tables at once, and marks the player's bracket and lists the best players when the leaderboard has
// answered.
class EventDetailsWindowMediator : public Mediator<EventDetailsWindowData, IEventDetailsWindow> {
    void AddListeners() override;
    void SetMediatorData() override;
    Task<> ShowStanding(CancellationToken closed);
    Task<> ShowTopPlayers(CancellationToken closed);

    CancellationSource _closing;
};

struct OpenEventDetailsWindowCommand {
    static void Execute(const std::shared_ptr<TimedEventCompanyInstance>& eventInstance);
};
