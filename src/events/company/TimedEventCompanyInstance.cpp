/*
 * Looks up what an event company shows and pays, and asks the leaderboard how the player stands.
 * GetScore feeds BestBracket, whose result IndexOfBestBracket turns into an index, so all three
 * share one time limit and one way of ending cancelled. Texts, pictures and prizes are read from
 * the company's settings at each call; the instance keeps only the template.
 */
#include "events/company/TimedEventCompanyInstance.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/Time.h"
#include "events/company/EventCompanySettings.h"
#include "framework/log/BridgeLog.h"

namespace {

constexpr double ScoreTimeoutSeconds = 5;

// The event is taken by value so that the coroutine owns it; a reference could dangle if the
// instance were destroyed during the wait. The result points into the company's settings, not into
// this copy.
Task<const LeaderboardRewardContainer*> BestBracket(TimedEventCompanyInstance event) {
    std::optional<PlayerHighscorePositionArgs> standing;
    try {
        standing = co_await event.GetScore();
    } catch (const std::exception& error) {
        BridgeLog::LogWarning(std::string("The leaderboard did not answer: ") + error.what(), LogMessageType::NETWORK);
    }
    // Ending cancelled keeps "no answer" apart from null, which means that no bracket was reached.
    if (!standing) throw OperationCanceled();

    const LeaderboardRewardContainer* best = nullptr;
    // Only reached brackets compete, so their order in content is free: at 4%, both 10% and 5% are
    // reached and 5% wins. Among equals the first stays.
    for (const LeaderboardRewardContainer& bracket : event.EventSettings().LeaderboardRewards())
        if (bracket.IsReachedBy(*standing) && (!best || bracket > *best)) best = &bracket;
    co_return best;
}

Task<int> IndexOfBestBracket(TimedEventCompanyInstance event) {
    const LeaderboardRewardContainer* best = co_await event.TryGetRewardFromScore();
    // The subtraction is valid because best points into this same vector, which reading the list
    // again neither copies nor resizes.
    co_return best ? static_cast<int>(best - event.EventSettings().LeaderboardRewards().data()) : -1;
}

}  // namespace

TimedEventCompanyInstance::TimedEventCompanyInstance(int id, Ref<AssemblyCompany> companyTemplate, DateTime start,
                                                     DateTime end)
    : TimedEventInstance(id, start, end), _companyTemplate(std::move(companyTemplate)) {}

const EventCompanySettings& TimedEventCompanyInstance::EventSettings() const {
    // The company must have TimedEventSettings, as the pointer is followed unchecked.
    return *AssemblyCompanySettings::Of(_companyTemplate->Name()).TimedEventSettings;
}

std::string TimedEventCompanyInstance::EventName() const { return _companyTemplate->TranslatedCompanyName(); }

std::string TimedEventCompanyInstance::EventDescriptionKey() const { return EventSettings().EventDescriptionKey(); }

Sprite TimedEventCompanyInstance::EventImage() const { return EventSettings().EventBanner(); }

Sprite TimedEventCompanyInstance::EventIcon() const { return EventSettings().EventIcon(); }

std::vector<const MilestoneRewardContainer*> TimedEventCompanyInstance::GetRewardsForRank(int rank) const {
    std::vector<const MilestoneRewardContainer*> reached;
    // Rank 5 with milestones at 3, 5 and 8 yields the first two, in content order. The pointers
    // lead into the settings' own list.
    for (const MilestoneRewardContainer& milestone : EventSettings().MilestoneRewards())
        if (milestone.CanClaim(rank)) reached.push_back(&milestone);
    return reached;
}

Task<std::optional<PlayerHighscorePositionArgs>> TimedEventCompanyInstance::GetScore() const {
    const CancellationSource timeout;
    timeout.CancelAfter(ScoreTimeoutSeconds);
    // The limit holds even for a leaderboard that ignores the token.
    return ILeaderboard::Current().GetPercentageScoreAsync(_companyTemplate->Name(), timeout).WithCancellation(timeout);
}

Task<std::vector<LeaderboardRow>> TimedEventCompanyInstance::GetTopRows(int count) const {
    // Until the run begins, the board that the service keeps under the company's name is that of an earlier run, whose
    // final standings would read as this one's and then fall back to nothing at its start.
    if (Now() < Start()) return Task<std::vector<LeaderboardRow>>::FromResult(std::vector<LeaderboardRow>{});
    const CancellationSource timeout;
    timeout.CancelAfter(ScoreTimeoutSeconds);
    // Failures are not caught here as they are in BestBracket; a timeout reaches whoever awaits
    // the rows.
    return ILeaderboard::Current().GetTopRowsAsync(_companyTemplate->Name(), count, timeout).WithCancellation(timeout);
}

Task<const LeaderboardRewardContainer*> TimedEventCompanyInstance::TryGetRewardFromScore() const {
    return BestBracket(*this);
}

Task<int> TimedEventCompanyInstance::GetLeaderboardBrackets() const { return IndexOfBestBracket(*this); }
