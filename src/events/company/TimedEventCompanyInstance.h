#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/async/Task.h"
#include "engine/render/Sprite.h"
#include "events/TimedEventInstance.h"
#include "platform/Leaderboard.h"

class AssemblyCompany;
class EventCompanySettings;
class LeaderboardRewardContainer;
class MilestoneRewardContainer;

// One run of an event company: what it looks like, and what it pays for a rank and a standing.
class TimedEventCompanyInstance : public TimedEventInstance {
public:
    TimedEventCompanyInstance(int id, Ref<AssemblyCompany> companyTemplate, DateTime start, DateTime end);

    const Ref<AssemblyCompany>& CompanyTemplate() const { return _companyTemplate; }
    const EventCompanySettings& EventSettings() const;
    std::string EventName() const;
    std::string EventDescriptionKey() const;
    Sprite EventImage() const;
    Sprite EventIcon() const;

    std::vector<const MilestoneRewardContainer*> GetRewardsForRank(int rank) const;

    // The tasks may outlive the instance. The query is cancelled after five seconds.
    Task<std::optional<PlayerHighscorePositionArgs>> GetScore() const;
    // The best bracket reached, or null; and its index, or -1. Both end cancelled when there is no standing.
    Task<const LeaderboardRewardContainer*> TryGetRewardFromScore() const;
    Task<int> GetLeaderboardBrackets() const;
    // The best players of the event's board, with the player's own line; bounded in time as the standing is. None
    // before the run begins.
    Task<std::vector<LeaderboardRow>> GetTopRows(int count) const;

private:
    Ref<AssemblyCompany> _companyTemplate;
};
