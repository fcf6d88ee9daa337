/*
 * Turns the game's clock, claim count and levels into pace rows for finished ranks and into a
 * failure when progress stops. Each Diary::Note compares the club with what the last call stored,
 * passes the time within the rank to Waits, and closes the old rank once the prestige level
 * differs. Absences are added to a separate total that is subtracted from the clock, so each must
 * be noted after it has passed and before the next reading of played time.
 */
#include "playtest/bot/Diary.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/elements/AssemblyElement.h"
#include "economy/site/AssemblySite.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/systems/Systems.h"
#include "playtest/GameReport.h"
#include "playtest/Sight.h"
#include "rewards/objectives/ObjectiveSystem.h"

namespace {

constexpr double Minute = 60;
constexpr double Hour = 60 * Minute;
constexpr double LongestWithoutChange = 10 * Minute;
constexpr double LongestWithoutClaim = 3 * Hour;
constexpr double LongestAwayWithoutClaim = 72 * Hour;

// One sum stands for all purchases: Diary::Note only asks whether it differs from last time, so a
// drop counts as a change too.
int LevelsOf(const AssemblyCompany& company) {
    int levels = 0;
    for (const auto& site : company.AssemblySites())
        for (const AssemblyElement* element : site->GetElements()) levels += element->Level().Value();
    for (const auto& manager : company.GetAllManagerConfigs()) levels += manager->Level;
    return levels;
}

std::string Objectives() {
    std::vector<std::string> objectives;
    if (const auto system = Systems::Find<ObjectiveSystem>())
        for (const ObjectivePtr& objective : system->CurrentPrestigeObjectives)
            objectives.push_back(fmt::format("{} ({})", objective->DescriptionLabel(), objective->ProgressToDisplay()));
    return Strings::Join("; ", objectives);
}

std::string Situation() {
    std::vector<std::string> controls;
    for (const Sight::Target& target : Sight::Tappable()) controls.push_back(target.name);
    return fmt::format("Objectives: {}. Tappable: {}. State: {}", Objectives(), Strings::Join(", ", controls),
                       GameReport::State().dump());
}

}  // namespace

double Waits::Note(double played, bool occupied) {
    const double stretch = played - _since;
    _longest = std::max(_longest, stretch);
    // What counts is where the stretch began: one from 590 to 700 seconds enters with its full
    // 110, plus any absence in it.
    if (_since <= Opening) _longestInOpening = std::max(_longestInOpening, stretch + _awayInStretch);
    // An idle call leaves the stretch open, so the next one measures from the same start.
    if (!occupied) return 0;
    _since = played;
    _awayInStretch = 0;
    return stretch;
}

void Waits::NoteAbsence(double played, double seconds) {
    if (played > Opening) return;
    _awayInStretch += seconds;
    _longestInOpening = std::max(_longestInOpening, played - _since + _awayInStretch);
}

double Diary::Note(const AssemblyCompany& company, bool occupied) {
    const double now = SecondsPlayed();
    const int claimed = Systems::Get<ObjectiveSystem>()->ClaimedCount();
    const bool newRank = company.PrestigeLevel() != _rank;
    // The exchange stands left of the || so that it always runs; after it, a new rank would leave
    // the old count stored.
    const bool newClaim = std::exchange(_claimed, claimed) != claimed || newRank;
    const int levels = LevelsOf(company);
    const bool changed = std::exchange(_levels, levels) != levels || newClaim;

    if (newClaim) {
        _lastClaim = now;
        _awayAtLastClaim = _away;
        // Which objective holds a rank up, for the pace table.
        if (!newRank)
            EngineLog::Info(fmt::format("The bot, at rank {} after {:.1f} minutes played and {:.1f} away: {}",
                                        company.PrestigeLevel(), (now - _rankStart) / Minute,
                                        (_away - _awayAtRankStart) / Minute, Objectives()));
    }
    if (changed) _lastChange = now;
    // Comes before CloseRank, so that the last stretch still counts towards the rank that ends.
    const double waited = _waits.Note(now - _rankStart, occupied);
    if (!newRank) return waited;
    // Rank 0 means none has been seen yet, so the first call writes no row.
    if (_rank > 0) CloseRank();
    _rank = company.PrestigeLevel();
    return waited;
}

void Diary::CloseRank() {
    // To one decimal: 754 seconds become 12.6 minutes.
    const auto minutes = [](double seconds) { return std::round(seconds / Minute * 10) / 10; };
    _ranks.push_back({{"rank", _rank},
                      {"minutes", minutes(SecondsPlayed() - _rankStart)},
                      {"minutes_away", minutes(_away - _awayAtRankStart)},
                      {"longest_wait", Math::RoundToInt(_waits.Longest())},
                      {"longest_opening_wait", Math::RoundToInt(_waits.LongestInOpening())}});
    _rankStart = SecondsPlayed();
    _awayAtRankStart = _away;
    // A fresh Waits starts at 0, which matches the rank start just moved to now.
    _waits = {};
}

void Diary::NoteAbsence(double seconds) {
    // The clock already includes the absence but _away does not: after 400 seconds of play and
    // 3600 away, this gives 4000 - 3600 = 400, the moment it began.
    _waits.NoteAbsence(SecondsPlayed() - seconds - _rankStart, seconds);
    _away += seconds;
}

void Diary::CheckForProgress() const {
    const auto fail = [](std::string_view reason) {
        throw PlaytestFailure(fmt::format("the bot is stuck: {}. {}", reason, Situation()));
    };
    // The messages spell the limits out, so they must change together with the constants.
    if (SecondsPlayed() - _lastChange > LongestWithoutChange) fail("nothing was bought or claimed for ten minutes");
    if (SecondsSinceClaim() > LongestWithoutClaim) fail("three hours of play have finished no objective");
    if (_away - _awayAtLastClaim > LongestAwayWithoutClaim) fail("three days of waiting have finished no objective");
}
