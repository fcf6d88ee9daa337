/*
 * Sends scores to the account service's boards and reads tops and standings back. NetworkSystem
 * passes its account calls to PlayfabNetworkSystem, which copies what it needs from the category
 * and calls the coroutines of the unnamed namespace; these go through PlayFabLeaderboardSystem.
 * What they share lies in the save: a last sent and a last confirmed score per category, and the
 * event run of the last sent one. Send writes the sent side before it posts and the confirmed side
 * after, and Resend acts on the gap. Timed events come in through NetworkLeaderboard instead,
 * installed by AwakeSystem.
 */
#include "backend/game/NetworkSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "backend/game/PlayFabLeaderboardSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/ServiceAddress.h"
#include "events/company/TimedEventCompanySystem.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "platform/Device.h"
#include "platform/Leaderboard.h"
#include "platform/playfab/PlayFabClient.h"
#include "save/SaveSystem.h"

DESCRIBE(NetworkSystem) { type.Base<GameSystem>(); }
DESCRIBE(PlayfabNetworkSystem) { type.Base<GameSystem>(); }

namespace {

Ref<PlayfabNetworkSystem> Implementation() { return Systems::Get<PlayfabNetworkSystem>(); }

// Gives back a task that has already failed instead of throwing, so the caller meets the
// std::logic_error where it awaits, as with a request that failed. The text passed in starts the
// message: "Counting referrals" becomes "Counting referrals is not offered by the account
// service."
template <class T>
Task<T> NotOffered(std::string_view what) {
    return Task<T>::FromException(
        std::make_exception_ptr(std::logic_error(std::string(what) + " is not offered by the account service.")));
}

float LoadScore(PrefsKeysEnum key) {
    // Starts at 0, the same as the default passed on, so a category without stored scores reads 0
    // for both sent and confirmed, and Resend finds no gap to close.
    float value = 0;
    Systems::Get<SaveSystem>()->LoadFloat(key, value, 0);
    return value;
}

void StoreScore(PrefsKeysEnum key, float value) {
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    save->SaveFloat(key, PrefsTypeEnum::Setting, value);
    // Written out with every score rather than left for a later save: the gap between sent and
    // confirmed is what a later start has to go by to send a score again.
    save->SaveToPersistentLocation();
}

std::string OwnId() { return Engine::Get<PlayFab::PlayFabClient>().PlayerContext().PlayFabId; }

// What the service takes: the score cut toward zero, within 32 bits.
int StatisticValue(float score) {
    // Cutting drops the fraction on either side of zero: 12.9 becomes 12 and -12.9 becomes -12.
    const float cut = std::trunc(score);
    // The comparisons are negated so that NaN, which fails every comparison, leaves here with the
    // smallest int. Casting NaN or a value out of range to int would be undefined behaviour, so
    // both bounds have to be tested before the cast.
    if (!(cut > -2147483648.0f)) return std::numeric_limits<int>::min();
    // The bound is 2 to the 31st, which a float holds exactly, whereas the largest int would be
    // rounded up to it. The next float below is 2147483520, which fits.
    if (!(cut < 2147483648.0f)) return std::numeric_limits<int>::max();
    return static_cast<int>(cut);
}

// True only when the service took the update; Send and Resend mark a score as confirmed on nothing
// else. The board gets the whole number, while the save keeps the float as it was.
Task<bool> Post(std::string identifier, float score) {
    co_return co_await Systems::Get<PlayFabLeaderboardSystem>()->UpdateStatistic(
        {{.StatisticName = std::move(identifier), .Value = StatisticValue(score)}});
}

// Coroutines keep their arguments by value: a category is copied down to what it names.
struct CategoryKeys {
    std::string identifier;
    PrefsKeysEnum lastSent;
    PrefsKeysEnum lastConfirmed;
    int eventId;

    explicit CategoryKeys(const NetworkSystem::IScoreCategory& category)
        : identifier(category.Identifier()),
          lastSent(category.LastSentScorePrefsKey()),
          lastConfirmed(category.LastConfirmedScorePrefsKey()),
          eventId(category.EventId()) {}
    // The board of the event run that was launched last, under the events' keys. The service counts a score towards
    // the run going on, so it names that run only until a later one has begun, and only for its own company: else
    // no run, and nothing is sent again.
    static CategoryKeys OfLastEvent(std::string identifier) {
        // 0 stands for no run, and it stays 0 when there is no timed event system or the
        // identifier is not that of the last launched event.
        int run = 0;
        if (const Ref<TimedEventCompanySystem> events = Systems::Find<TimedEventCompanySystem>()) {
            const auto current = events->GetCurrentOrNextEventInstance();
            // A different current event counts only once it is active. With run 7 launched last,
            // an upcoming run 8 leaves 7 in place; as soon as 8 is active the result is 0, and a
            // late score of 7 cannot land in 8.
            const bool laterBegan = current && current->Id() != events->LastLaunchedEventId() && current->IsActive();
            if (identifier == events->LastLaunchedEventCompanyTemplate() && !laterBegan)
                run = events->LastLaunchedEventId();
        }
        return CategoryKeys(std::move(identifier), PrefsKeysEnum::LastSentScoreEvent,
                            PrefsKeysEnum::LastConfirmedScoreEvent, run);
    }

private:
    CategoryKeys(std::string identifier, PrefsKeysEnum lastSent, PrefsKeysEnum lastConfirmed, int eventId)
        : identifier(std::move(identifier)), lastSent(lastSent), lastConfirmed(lastConfirmed), eventId(eventId) {}
};

Task<> Send(CategoryKeys category, float score) {
    // Stored before the request: if the post fails or the game ends meanwhile, sent and confirmed
    // differ and Resend can pick the score up. Stored afterwards, such a score would leave no
    // trace.
    StoreScore(category.lastSent, score);
    // Recorded before the post as well, since Resend compares this id to decide whether the score
    // still belongs to its run. A score of no event leaves the id of the last event score
    // untouched.
    if (category.eventId != 0) BaseNetworkSystem::SetLastSentEventId(category.eventId);
    // A refused post changes nothing more, so the gap stays open for the next Resend.
    if (co_await Post(category.identifier, score)) StoreScore(category.lastConfirmed, score);
}

// Closes the gap that a failed Send left. With 120 sent and 100 confirmed it posts 120 and, once
// that is taken, stores 120 as confirmed; a second call then ends at the first check.
Task<> Resend(CategoryKeys category) {
    const float sent = LoadScore(category.lastSent);
    if (std::fabs(LoadScore(category.lastConfirmed) - sent) < BaseNetworkSystem::ScoreCompareEpsilon) co_return;
    // A score of another run would land on this run's board: it is dropped instead.
    if (category.eventId != 0 && BaseNetworkSystem::GetLastSentEventId() != category.eventId) {
        // Marking the score as confirmed without posting it closes the gap, so later calls stop at
        // the comparison above.
        StoreScore(category.lastConfirmed, sent);
        co_return;
    }
    if (co_await Post(category.identifier, sent)) StoreScore(category.lastConfirmed, sent);
}

Task<std::vector<std::string>> TopScores(std::string identifier, CancellationToken ct) {
    // The token is looked at only here, before the request; cancelling it later does not stop the
    // read.
    if (ct.IsCancellationRequested()) throw OperationCanceled();
    const auto board = co_await Systems::Get<PlayFabLeaderboardSystem>()->GetLeaderboard(identifier, 0, 10);
    // No board means that the read failed, which is an error. A board without rows is an answer
    // and gives an empty list.
    if (!board) throw std::runtime_error("The board " + identifier + " could not be read");
    std::vector<std::string> lines;
    // Positions count from 0 and the printed places from 1, so Position 0 with a score of 120
    // gives "1. name (id): 120".
    for (const PlayFab::PlayerLeaderboardEntry& entry : board->Leaderboard)
        lines.push_back(
            fmt::format("{}. {} ({}): {}", entry.Position + 1, entry.DisplayName, entry.PlayFabId, entry.StatValue));
    co_return lines;
}

// The player's own row: its place from 1, and that place as a share of everyone on the board. Without a row there is
// no standing, which ends cancelled.
Task<NetworkSystem::PlayerHighscorePositionArgs> Standing(std::string identifier, CancellationToken ct) {
    if (ct.IsCancellationRequested()) throw OperationCanceled();
    const std::string own = OwnId();
    const auto board =
        co_await Systems::Get<PlayFabLeaderboardSystem>()->GetLeaderboardAroundPlayer(own, identifier, 1);
    // A failed read ends the same way as a missing row, so callers cannot tell the two apart. The
    // player count is checked before it goes into the share of the board.
    if (!board || board->PlayerCount < 1) throw OperationCanceled();
    // The row is looked up by id rather than taken from the front, so a row of another player is
    // never reported as this player's standing.
    const auto row = std::ranges::find(board->Leaderboard, own, &PlayFab::PlayerLeaderboardEntry::PlayFabId);
    if (row == board->Leaderboard.end()) throw OperationCanceled();
    const ::PlayerHighscorePositionArgs standing =
        ::PlayerHighscorePositionArgs::OfPlace(row->Position + 1, board->PlayerCount);
    co_return NetworkSystem::PlayerHighscorePositionArgs{.playerPosition = standing.playerPosition,
                                                         .playerPercentage = standing.playerPercentage};
}

// The standing of an event, for the timed events: the company's board. A score of that run which the service never
// took goes first: once the run has ended its club is not loaded again, so nothing else would send it, and its prizes
// would wait for a standing for good.
class NetworkLeaderboard final : public ILeaderboard {
public:
    // Takes the name by value and moves it into the coroutine's own argument, so nothing of the
    // caller's has to outlive the call.
    Task<std::optional<::PlayerHighscorePositionArgs>> GetPercentageScoreAsync(std::string category,
                                                                               CancellationToken token) override {
        return Convert(std::move(category), token);
    }

    Task<std::vector<LeaderboardRow>> GetTopRowsAsync(std::string category, int count,
                                                      CancellationToken token) override {
        return TopRows(std::move(category), count, token);
    }

private:
    // Turns the service's position, counted from 0, into a place counted from 1, and marks the
    // player's own row; TopRows relies on that mark to see whether the player is already listed.
    static LeaderboardRow RowOf(const PlayFab::PlayerLeaderboardEntry& entry, const std::string& own) {
        return {.place = entry.Position + 1,
                .id = entry.PlayFabId,
                .name = entry.DisplayName,
                .score = entry.StatValue,
                .own = entry.PlayFabId == own};
    }
    // A failed read of the top ends the task; the player's own line, which may be missing, only drops out.
    static Task<std::vector<LeaderboardRow>> TopRows(std::string category, int count, CancellationToken token) {
        if (token.IsCancellationRequested()) throw OperationCanceled();
        const Ref<PlayFabLeaderboardSystem> boards = Systems::Get<PlayFabLeaderboardSystem>();
        const std::string own = OwnId();
        const auto top = co_await boards->GetLeaderboard(category, 0, count);
        if (!top) throw std::runtime_error("The board " + category + " could not be read");
        std::vector<LeaderboardRow> rows;
        for (const PlayFab::PlayerLeaderboardEntry& entry : top->Leaderboard) rows.push_back(RowOf(entry, own));
        // Without an id there is nobody to look up, and a player within the top must not be listed
        // twice; either way the second request is spared.
        if (own.empty() || std::ranges::any_of(rows, &LeaderboardRow::own)) co_return rows;

        const auto around = co_await boards->GetLeaderboardAroundPlayer(own, category, 1);
        if (!around) co_return rows;
        // Only the player's own entry is added, at the end, so the list can be one longer than
        // count: a player in place 57 follows the first ten as an eleventh row with place 57.
        for (const PlayFab::PlayerLeaderboardEntry& entry : around->Leaderboard)
            if (entry.PlayFabId == own) rows.push_back(RowOf(entry, own));
        co_return rows;
    }

    // The optional is filled whenever the task succeeds. A missing standing does not come back as
    // an empty one but as the cancellation thrown in Standing.
    static Task<std::optional<::PlayerHighscorePositionArgs>> Convert(std::string category, CancellationToken token) {
        // Awaited before the standing is read, so that a score taken now is already with the
        // service. A refused post does not stop the read that follows.
        if (const CategoryKeys run = CategoryKeys::OfLastEvent(category); run.eventId != 0) co_await Resend(run);
        // Only the identifier matters for reading a standing; the two keys are there because a
        // category must name some.
        const NetworkSystem::TestScoreCategory board(category, PrefsKeysEnum::LastSentScoreEvent,
                                                     PrefsKeysEnum::LastConfirmedScoreEvent);
        const NetworkSystem::PlayerHighscorePositionArgs standing =
            co_await Systems::Get<NetworkSystem>()->GetPercentageScoreAsync(board, token);
        co_return ::PlayerHighscorePositionArgs{.playerPosition = standing.playerPosition,
                                                .playerPercentage = standing.playerPercentage};
    }
};

}  // namespace

// The warning is logged for each category built, and so also for every event standing, since
// Convert builds one.
NetworkSystem::TestScoreCategory::TestScoreCategory(std::string identifier, PrefsKeysEnum lastSent,
                                                    PrefsKeysEnum lastConfirmed)
    : _identifier(std::move(identifier)), _lastSent(lastSent), _lastConfirmed(lastConfirmed) {
    BridgeLog::LogWarning("Using test score category", LogMessageType::NETWORK);
}

// The installed object holds no state and looks up the systems on each call, so it can be set
// before they are needed.
void NetworkSystem::AwakeSystem() { ILeaderboard::SetCurrent(std::make_shared<NetworkLeaderboard>()); }

Task<std::vector<std::string>> NetworkSystem::GetTopScores(const IScoreCategory& category, CancellationToken ct) {
    return Implementation()->GetTopScores(category, ct);
}

// The category has to live only for the duration of the call, not until the task ends: the
// implementation copies the identifier, keys and event run out of it before its coroutine takes
// over.
Task<> NetworkSystem::SendScoreAsync(float score, const IScoreCategory& category) {
    return Implementation()->SendScoreAsync(score, category);
}

Task<> NetworkSystem::TryResendScoreAsync(const IScoreCategory& scoreCategory) {
    return Implementation()->TryResendScoreAsync(scoreCategory);
}

Task<std::string> NetworkSystem::GetProfileId(CancellationToken ct) { return Implementation()->GetProfileId(ct); }

Task<NetworkSystem::PlayerHighscorePositionArgs> NetworkSystem::GetPercentageScoreAsync(
    const IScoreCategory& testScoreCategory, CancellationToken ct) {
    return Implementation()->GetPercentageScoreAsync(testScoreCategory, ct);
}

Task<NetworkSystem::Profile> NetworkSystem::GetProfile(CancellationToken ct) {
    return Implementation()->GetProfile(ct);
}

Task<int> NetworkSystem::GetNumReferrals(CancellationToken ct) { return Implementation()->GetNumReferrals(ct); }

Task<NetworkSystem::ReferralCodeResult> NetworkSystem::ConsumeReferralCode(std::string code, CancellationToken ct) {
    return Implementation()->ConsumeReferralCode(std::move(code), ct);
}

void NetworkSystem::DeinitializeClient() { Implementation()->DeinitializeClient(); }

bool NetworkSystem::ForceOfflineMode() {
    // Exactly 1 forces offline mode; a save without the entry falls back to 0, which leaves the
    // game online.
    return Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::ForceOfflineMode, 0) == 1;
}

bool NetworkSystem::IsOffline() {
    // Any one of the three is enough, and the device is asked last, only when the first two say
    // no.
    return Engine::Get<ServiceAddress>().Offline() || ForceOfflineMode() || !Device::IsNetworkReachable();
}

void NetworkSystem::SetForceOfflineMode(bool value) {
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    // Nothing is cached, so ForceOfflineMode and IsOffline follow the new value from their next
    // call on.
    save->SaveInt(PrefsKeysEnum::ForceOfflineMode, PrefsTypeEnum::Setting, value ? 1 : 0);
    save->SaveToPersistentLocation();
}

Task<std::string> PlayfabNetworkSystem::GetProfileId(CancellationToken) {
    return Task<std::string>::FromResult(Engine::Get<PlayFab::PlayFabClient>().PlayerContext().PlayFabId);
}

Task<NetworkSystem::PlayerHighscorePositionArgs> PlayfabNetworkSystem::GetPercentageScoreAsync(
    const NetworkSystem::IScoreCategory& testScoreCategory, CancellationToken ct) {
    return Standing(testScoreCategory.Identifier(), ct);
}

Task<std::vector<std::string>> PlayfabNetworkSystem::GetTopScores(const NetworkSystem::IScoreCategory& category,
                                                                  CancellationToken ct) {
    return TopScores(category.Identifier(), ct);
}

// CategoryKeys is built here, while the reference still holds, and Send keeps its own copy across
// the request.
Task<> PlayfabNetworkSystem::SendScoreAsync(float score, const NetworkSystem::IScoreCategory& category) {
    return Send(CategoryKeys(category), score);
}

Task<> PlayfabNetworkSystem::TryResendScoreAsync(const NetworkSystem::IScoreCategory& scoreCategory) {
    return Resend(CategoryKeys(scoreCategory));
}

Task<NetworkSystem::Profile> PlayfabNetworkSystem::GetProfile(CancellationToken) {
    return NotOffered<NetworkSystem::Profile>("The profile");
}

Task<int> PlayfabNetworkSystem::GetNumReferrals(CancellationToken) { return NotOffered<int>("Counting referrals"); }

Task<NetworkSystem::ReferralCodeResult> PlayfabNetworkSystem::ConsumeReferralCode(std::string, CancellationToken) {
    return NotOffered<NetworkSystem::ReferralCodeResult>("Consuming a referral code");
}

// These four accessors use the same keys and helpers as Send and Resend, so a value set here
// decides whether a later resend posts anything.
float BaseNetworkSystem::GetLastSentScore(const NetworkSystem::IScoreCategory& scoreCategory) {
    return LoadScore(scoreCategory.LastSentScorePrefsKey());
}

void BaseNetworkSystem::SetLastSentScore(const NetworkSystem::IScoreCategory& scoreCategory, float value) {
    StoreScore(scoreCategory.LastSentScorePrefsKey(), value);
}

float BaseNetworkSystem::GetLastConfirmedScore(const NetworkSystem::IScoreCategory& scoreCategory) {
    return LoadScore(scoreCategory.LastConfirmedScorePrefsKey());
}

void BaseNetworkSystem::SetLastConfirmedScore(const NetworkSystem::IScoreCategory& scoreCategory, float value) {
    StoreScore(scoreCategory.LastConfirmedScorePrefsKey(), value);
}

bool BaseNetworkSystem::IsSmallScoreDifference(const NetworkSystem::IScoreCategory& scoreCategory) {
    // The same test as Resend's early exit: 50 confirmed and 50.05 sent count as equal, 50 and 51
    // do not.
    return std::fabs(GetLastConfirmedScore(scoreCategory) - GetLastSentScore(scoreCategory)) < ScoreCompareEpsilon;
}

int BaseNetworkSystem::GetLastSentEventId() {
    // The fallback 0 equals the id of no event, so it never matches a real run in Resend.
    return Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::LastSentScoreEventId, 0);
}

void BaseNetworkSystem::SetLastSentEventId(int id) {
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    save->SaveInt(PrefsKeysEnum::LastSentScoreEventId, PrefsTypeEnum::Setting, id);
    save->SaveToPersistentLocation();
}
