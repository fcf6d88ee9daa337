#pragma once

#include <map>

#include "engine/core/rx/ReactiveCollection.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "events/SingleInstanceTimedEventSystem.h"
#include "events/season/SeasonPassInstance.h"
#include "events/season/SeasonPassSlotObjectives.h"

class AssemblyCompany;
class SeasonPassSettings;

struct PremiumSeasonChangedGameEvent : GameEvent {
    // The season that is premium; -1 for none.
    int Value = -1;
};

// A finished season was cleared.
struct SeasonNumberChangedGameEvent : GameEvent {
    int NewSeason = 0;
};

// The tier moved, in either direction.
struct SeasonTierLevelUpGameEvent : GameEvent {
    int Level = 0;
    bool IsAvailableThroughGoldPurchase = false;
};

// Runs an endless chain of seasons: their medals, premium pass and missions, all of which lapse when a season ends.
// From its waking on there is always a current season. The missions are in SeasonPassMissions.cpp.
class SeasonPassSystem : public SingleInstanceTimedEventSystem<SeasonPassInstance> {
    REFLECTED(SeasonPassSystem);

    static constexpr int SeasonDays = 30;

    static SeasonPassSettings& Settings();

    void AwakeSystem() override;
    void RemoveSystem() override;
    Task<> SaveData();

    // The calendar. Seasons count from 1.
    std::shared_ptr<SeasonPassInstance> GetCurrentOrNextEventInstance() override;
    std::shared_ptr<SeasonPassInstance> GetLastInstance() override;
    static int LastLaunchedSeason();
    static void SetLastLaunchedSeason(int id);
    // True once for a season that this device has not seen before.
    bool InstanceChanged();
    // Whether the main company has come far enough for the pass.
    bool IsRankRequirementMet() const;

    // Medals and tiers. Medals are never spent.
    ReadOnlyReactiveProperty<int> Medals() const { return _medals; }
    void GainMedals(int value);
    int CurrentTier() const;
    int CountAvailableRewards() const;
    bool CanClaimReward(const MedalsBasedRewardContainer& container) const;
    void UnlockRewardWithGold(MedalsBasedRewardContainer& container);
    void ClaimAllAvailableRewards(const std::shared_ptr<SeasonPassInstance>& instance) override;

    // The premium pass, which holds for one season.
    ReadOnlyReactiveProperty<bool> IsPremiumSeasonPassActive() const { return _isPremiumSeasonPassActive; }
    int LastPremiumSeason() const;
    void SetLastPremiumSeason(int id);
    // False when the company has no such window.
    bool OpenSeasonPassPurchaseWindow();

    // The missions on show, by slot. Those of the premium slot are shown to all, but locked without the pass.
    const ReactiveCollection<ObjectivePtr>& CurrentObjectives() const { return _currentObjectives; }
    bool IsLocked(const Objective& mission) const;
    int CountClaimableObjectives() const;
    static bool IsEventObjective(const Objective& mission);

    // Replacing a mission. The premium pass does it for free once a day; otherwise the caller takes the gold.
    bool CanFill() const { return true; }
    bool TryRefillWithPremiumPass(const ObjectivePtr& mission);
    void RefillObjective(ObjectivePtr mission);

    static int LastAvailableEventCompanyId();
    static void SetLastAvailableEventCompanyId(int id);

protected:
    void Update() override;
    void AssignInstance() override;
    void ClearLastInstanceData() override { ClearSeasonPassData(); }

private:
    using SavedMissions = std::map<std::string, ObjectiveSaveData>;

    static std::pair<DateTime, DateTime> GetDatesFromId(int id);
    static std::shared_ptr<SeasonPassInstance> SeasonWithId(int id);
    void Load();
    void ClearSeasonPassData();
    void FollowRankOf(const AssemblyCompany* company);
    void EvaluateTier(int medals);

    void FollowMissions();
    // While the week's event company runs, its missions come first.
    static bool EventRuns();
    void SetObjectivesForInstance(const SeasonPassInstance* instance);
    void FillCurrentObjectives(int indexToFill);
    void GetNextObjective(int slotId, int indexToFill);
    void CheckCurrentObjectives();
    void Retire(const ObjectivePtr& mission, int index);
    void UnloadShownMissions();
    SavedMissions MissionStates() const;
    void OnMissionCompleted(const Objective::CompleteGameEvent& event);
    void OnMissionClaimed(const ObjectiveRewardClaimedGameEvent& event);
    void EventCompanyChangedHandler(int eventId);

    ReactiveCollection<ObjectivePtr> _currentObjectives;
    std::vector<ObjectivePtr> _allCurrentInstanceObjectives;
    ReactiveProperty<int> _medals;
    ReactiveProperty<bool> _isPremiumSeasonPassActive;
    int _mainCompanyPrestige = 0;
    // 0 until the first evaluation.
    int _currentTier = 0;
    SavedMissions _loadedMissions;
    SeasonPassSlotObjectives _slotObjectives;
    int _previousSessionSeasonID = -1;
    // Saves are written by workers, which finish in any order.
    int _lastSnapshot = 0;
    int _storedSnapshot = 0;
};
