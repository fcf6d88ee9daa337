/*
 * Runs a timed multiplier whose time left decides which tier it is in. The tiers come from
 * BoosterSettings and must ascend by addTime, which is a total in minutes and not an addition to
 * the tier before. Renewing or setting the time goes through Activate, and running out goes
 * through ExpireBooster; both send their event only once time and multiplier are in place. Levels
 * count from 0 and tiers from 1. The examples below assume tiers of 10, 30 and 60 minutes.
 */
#include "economy/boosters/Booster.h"

#include <algorithm>
#include <stdexcept>

#include "ads/VideoPlacement.h"
#include "backend/time/TimeSystem.h"
#include "economy/boosters/BoosterSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"

DESCRIBE(BoosterLevelData) {
    type.Field("addTime", &BoosterLevelData::addTime)
        .Field("displayAd", &BoosterLevelData::displayAd)
        .Field("multiplier", &BoosterLevelData::multiplier);
}

DESCRIBE(BoosterLevelsData) { type.Field("levels", &BoosterLevelsData::levels); }

DESCRIBE(Booster::State) {
    type.Field("remaining", &State::remaining)
        .Field("boostertype", &State::type)
        .Field("multiplier", &State::multiplier)
        .Field("permanent", &State::permanent);
}

TimeSpan Booster::TimeLeft() const { return TimeSpan::FromSeconds(RemainingSeconds.Value()); }

// Worked out from the time left at each call, so for a booster with no time left it is simply now.
DateTime Booster::EndTime() const { return Systems::Get<TimeSystem>()->GetCurrentTime() + TimeLeft(); }

// True only on the tick that ends the booster. Reaching exactly 0 ends it too, and an ordinary
// tick does not call Changed.
bool Booster::UpdateTick(float timeDelta) {
    if (!IsActive()) return false;
    const float remaining = RemainingSeconds.Value() - timeDelta;
    if (remaining > 0) {
        RemainingSeconds.SetValue(remaining);
        return false;
    }
    ExpireBooster();
    return true;
}

// Starts at the first level or moves up one, and sets the time to that level's total instead of
// adding to it. With 5 minutes left, level 0 becomes level 1 and the time becomes 1800 seconds. At
// the top level LevelAt clamps, so the time is filled up again.
void Booster::RenewBooster() {
    const BoosterLevelData& next = LevelAt(IsActive() ? CurrentLevel() + 1 : 0);
    Activate(static_cast<float>(next.addTime) * 60, next.multiplier);
}

void Booster::SetBoosterRemainingSeconds(float seconds) {
    if (seconds <= 0) return ExpireBooster();
    // The multiplier follows from the time: 900 seconds are 15 minutes, which is level 1.
    Activate(seconds, LevelAt(GetCurrentBoosterLevelFromRemainingTimeMinutes(seconds / 60.0)).multiplier);
}

void Booster::Activate(float seconds, int multiplier) {
    _multiplier = multiplier;
    RemainingSeconds.SetValue(seconds);
    Changed();
    EventsManager::SendEvent(BoosterActivatedGameEvent(this));
}

void Booster::ExpireBooster() {
    // 1 is the neutral multiplier. The permanent flag is left as it is.
    _multiplier = 1;
    RemainingSeconds.SetValue(0);
    Changed();
    EventsManager::SendEvent(BoosterExpiredGameEvent(this));
}

void Booster::SetPermanentState(bool state) {
    _permanent = state;
    Changed();
}

// The average multiplier over the warp, weighted by time. With 1 hour left at 2 and a warp of 4
// hours it is (4 - 1 + 1 * 2) / 4 = 1.25. The early return also keeps a warp of zero length from
// dividing by zero.
float Booster::TimeWarpApproximatedValue(TimeSpan warpLength) const {
    const double warp = warpLength.TotalSeconds();
    if (_permanent || !IsActive() || warp <= 0) return static_cast<float>(EffectiveMultiplier());
    const double boosted = std::min(warp, TimeLeft().TotalSeconds());
    return static_cast<float>((warp - boosted + boosted * _multiplier) / warp);
}

// Splits the warp into a boosted and a plain span, in order of time, whose lengths add up to the
// warp. With 1800 seconds left at 2, a warp of 7200 gives 1800 at 2 and 5400 at 1. If the boost
// covers the whole warp there is one span, so no span gets a negative length.
std::vector<BoosterSpan> Booster::TimeWarpPreciseValues(TimeSpan warpLength) const {
    const auto warp = static_cast<float>(warpLength.TotalSeconds());
    const float remaining = RemainingSeconds.Value();
    if (_permanent || !IsActive() || remaining >= warp) return {{warp, EffectiveMultiplier()}};
    return {{remaining, _multiplier}, {warp - remaining, 1}};
}

const std::vector<BoosterLevelData>& Booster::BoosterLevels() const {
    return GameSettings::GetSetting<BoosterSettings>()->GetConfig(_boosterType).levels;
}

const BoosterLevelData& Booster::LevelAt(int level) const {
    const auto& levels = BoosterLevels();
    // Must precede the clamp, whose upper bound would be -1 for an empty list, below its lower
    // one.
    if (levels.empty()) throw std::logic_error("This booster has no tiers");
    return levels[std::clamp(level, 0, static_cast<int>(levels.size()) - 1)];
}

int Booster::BoosterMaxTier() const { return static_cast<int>(BoosterLevels().size()); }

int Booster::BoosterMaxMultiplier() const {
    const auto& levels = BoosterLevels();
    // Takes the last tier for the strongest, so multipliers must not fall from tier to tier.
    return levels.empty() ? 1 : levels.back().multiplier;
}

TimeSpan Booster::MaxVideoAdBonusTime() const { return TimeSpan::FromMinutes(LevelAt(BoosterMaxTier() - 1).addTime); }

// Finds the first level whose total exceeds the time: 5 minutes give 0 and 15 give 1. Time beyond
// the last total stays at the last level. Without tiers the result is -1, and LevelAt throws when
// asked for it.
int Booster::GetCurrentBoosterLevelFromRemainingTimeMinutes(double remainingMinutes) const {
    const auto& levels = BoosterLevels();
    const auto above =
        std::ranges::find_if(levels, [&](const auto& level) { return level.addTime > remainingMinutes; });
    return std::min(static_cast<int>(above - levels.begin()), BoosterMaxTier() - 1);
}

int Booster::CurrentLevel() const { return GetCurrentBoosterLevelFromRemainingTimeMinutes(TimeLeft().TotalMinutes()); }

// The level's own share of the time, which is its total less that of the level below: level 1 has
// 30 - 10 = 20 minutes.
TimeSpan Booster::LevelTimeMax(int level) const {
    return TimeSpan::FromMinutes(LevelAt(level).addTime - (level > 0 ? LevelAt(level - 1).addTime : 0));
}

TimeSpan Booster::CurrentLevelTimeLeft() const {
    if (!IsActive()) return {};
    const int level = CurrentLevel();
    // Takes off what belongs to the lower levels: with 25 minutes left, level 1 has 25 - 10 = 15.
    return TimeLeft() - TimeSpan::FromMinutes(level > 0 ? LevelAt(level - 1).addTime : 0);
}

TimeSpan Booster::CurrentLevelTimeMax() const { return LevelTimeMax(CurrentLevel()); }

TimeSpan Booster::LastLevelTimeBoost() const { return LevelTimeMax(BoosterMaxTier() - 1); }

int Booster::NextBoosterTier() const {
    if (!IsActive()) return 1;
    const auto& levels = BoosterLevels();
    const double minutes = TimeLeft().TotalMinutes();
    const auto reached = std::ranges::find_if(levels, [&](const auto& level) { return minutes <= level.addTime; });
    // One is added to turn the index into a tier and one more to reach the next: 15 minutes give
    // index 1 and so tier 3. The cap keeps the last tier as its own successor.
    return std::min(static_cast<int>(reached - levels.begin()) + 2, BoosterMaxTier());
}

VideoPlacement Booster::NextBoosterPlacement() const {
    const int tier = NextBoosterTier();
    // Arises only for an active booster without tiers, where the cap is 0; it then falls through
    // to the first placement.
    if (tier == 0) BridgeLog::LogError("Tier 0 in booster should not happen");
    if (tier <= 1) return VideoPlacement::Video_Boost_Tier1;
    return tier == 2 ? VideoPlacement::Video_Boost_Tier2 : VideoPlacement::Video_Boost_Tier3;
}

int Booster::NextBoosterMultiplier() const { return LevelAt(NextBoosterTier() - 1).multiplier; }

// What the next tier would add to the time left: with 15 minutes left it is 60 - 15 = 45, and in
// the last tier just the part already used up.
float Booster::NextTimeBoostMinutes() const {
    return static_cast<float>(LevelAt(NextBoosterTier() - 1).addTime - (IsActive() ? TimeLeft().TotalMinutes() : 0));
}

// Less than a minute to gain counts as nothing, as with 59.5 of 60 minutes left.
bool Booster::NextTimeIsEqual() const { return NextTimeBoostMinutes() < 1; }

bool Booster::NextMultiplierIsEqual() const { return _multiplier == NextBoosterMultiplier(); }

Booster::State Booster::GetState() const { return {RemainingSeconds.Value(), _boosterType, _multiplier, _permanent}; }

// Takes the time as saved and sends no activation event, only Changed. A saved multiplier below 1
// becomes 1, so that it cannot reduce anything.
void Booster::Restore(const State& state) {
    _boosterType = state.type;
    _multiplier = std::max(state.multiplier, 1);
    _permanent = state.permanent;
    RemainingSeconds.SetValue(state.remaining);
    Changed();
}

namespace {

// Held by the engine and not by a booster, so all boosters share one version number, which starts
// at 0.
struct BottomHudButton {
    int version = 0;
};

}  // namespace

int Booster::BottomHudBoosterButtonVersion() { return Engine::Get<BottomHudButton>().version; }

void Booster::SetBottomHudBoosterButtonVersion(int version) { Engine::Get<BottomHudButton>().version = version; }
