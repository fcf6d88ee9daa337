#pragma once

#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/reflection/Enum.h"
#include "engine/core/rx/Event.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "framework/events/GameEvent.h"

enum class VideoPlacement;

struct BoosterLevelData {
    REFLECTED_RECORD(BoosterLevelData);

    // The minutes left after renewing to this tier: a total, growing from tier to tier.
    int addTime = 0;
    bool displayAd = false;
    int multiplier = 1;
};

struct BoosterLevelsData {
    REFLECTED_RECORD(BoosterLevelsData);

    std::vector<BoosterLevelData> levels;
};

// A stretch of time under one multiplier.
struct BoosterSpan {
    float seconds = 0;
    int multiplier = 1;
};

// A timed multiplier, renewed tier by tier. A company's multiplies the value of every sale; a line's, its units.
class Booster : public Object {
public:
    enum class BoosterType { LineBooster = 0, GlobalBooster = 1 };

    // All that is saved.
    struct State {
        REFLECTED_RECORD(State);

        float remaining = 0;
        BoosterType type = BoosterType::GlobalBooster;
        int multiplier = 1;
        bool permanent = false;
    };

    explicit Booster(BoosterType type = BoosterType::GlobalBooster) : _boosterType(type) {}

    // The version of the bottom HUD's booster button that an A/B test chose: 0 or 1, 0 at the start.
    static int BottomHudBoosterButtonVersion();
    static void SetBottomHudBoosterButtonVersion(int version);

    BoosterType GetBoosterType() const { return _boosterType; }
    // 1 while inactive.
    int Multiplier() const { return _multiplier; }
    // What counts: the top tier's multiplier for a permanent booster, else the current one.
    int EffectiveMultiplier() const { return _permanent ? BoosterMaxMultiplier() : _multiplier; }
    bool IsActive() const { return _multiplier != 1; }
    bool Permanent() const { return _permanent; }
    TimeSpan TimeLeft() const;
    DateTime EndTime() const;

    // True when the booster ran out in this tick.
    bool UpdateTick(float timeDelta);
    // Sets the time and the multiplier of the next tier. For a company's booster, call the company's RenewBooster.
    void RenewBooster();
    void ExpireBooster();
    void SetBoosterRemainingSeconds(float seconds);
    void SetPermanentState(bool state);

    // The average multiplier over the time to come, and the same stretch by stretch.
    float TimeWarpApproximatedValue(TimeSpan warpLength) const;
    std::vector<BoosterSpan> TimeWarpPreciseValues(TimeSpan warpLength) const;

    const std::vector<BoosterLevelData>& BoosterLevels() const;
    int BoosterMaxTier() const;
    int BoosterMaxMultiplier() const;
    TimeSpan MaxVideoAdBonusTime() const;
    // Levels count from 0, tiers from 1.
    int GetCurrentBoosterLevelFromRemainingTimeMinutes(double remainingMinutes) const;
    TimeSpan LevelTimeMax(int level) const;
    TimeSpan CurrentLevelTimeLeft() const;
    TimeSpan CurrentLevelTimeMax() const;
    TimeSpan LastLevelTimeBoost() const;

    // What a renewal would bring.
    int NextBoosterTier() const;
    int NextBoosterMultiplier() const;
    float NextTimeBoostMinutes() const;
    VideoPlacement NextBoosterPlacement() const;
    bool NextTimeIsEqual() const;
    bool NextMultiplierIsEqual() const;
    bool IsMaxed() const { return NextTimeIsEqual() && NextMultiplierIsEqual(); }

    State GetState() const;
    void Restore(const State& state);

    ReactiveProperty<float> RemainingSeconds{0.f};
    // It began, ended, changed tier or turned permanent; raised before the game events.
    Event<> Changed;

private:
    void Activate(float seconds, int multiplier);
    const BoosterLevelData& LevelAt(int level) const;
    int CurrentLevel() const;

    BoosterType _boosterType;
    int _multiplier = 1;
    bool _permanent = false;
};

DESCRIBE_ENUM(Booster::BoosterType, LineBooster, GlobalBooster);

struct BoosterActivatedGameEvent : GameEvent {
    explicit BoosterActivatedGameEvent(Ref<::Booster> booster) : Booster(std::move(booster)) {}

    Ref<::Booster> Booster;
};

struct BoosterExpiredGameEvent : GameEvent {
    explicit BoosterExpiredGameEvent(Ref<::Booster> booster) : Booster(std::move(booster)) {}

    Ref<::Booster> Booster;
};
