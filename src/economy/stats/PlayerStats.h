#pragma once

#include <map>
#include <string_view>
#include <utility>

#include "economy/stats/PlayerStatsDictionary.h"
#include "engine/core/async/Task.h"
#include "engine/core/rx/Event.h"
#include "framework/settings/ASetting.h"

class AssemblyCompany;

// One change of one statistic in one scope. It carries the amount given, not the new total.
struct PlayerStatChangedEventData {
    bool IsBigValue() const { return IntValue == -1; }

    CollectedValueType ValueType = CollectedValueType::Null;
    CollectedContainerType ContainerType = CollectedContainerType::Total;
    int IntValue = -1;
    BigValue BigAmount;
    // Valid during the call only.
    std::string_view InternalKey;
};

// Counts what the player has done and earned, in three scopes at once. Objectives and the tutorial follow the counts.
class PlayerStats : public ASetting {
    REFLECTED(PlayerStats);

    // Adds, or overwrites when `addValue` is false.
    void UpdateValue(CollectedValueType key, int value, bool addValue = true, std::string_view internalKey = {});
    void UpdateValue(CollectedValueType key, BigValue value, bool addValue = true, std::string_view internalKey = {});

    int GetIntValue(CollectedValueType key, CollectedContainerType scope, std::string_view internalKey = {}) const;
    BigValue GetBigValue(CollectedValueType key, CollectedContainerType scope, std::string_view internalKey = {}) const;
    float GetFloatValue(CollectedValueType key, CollectedContainerType scope, std::string_view internalKey = {}) const;

    // Loads the counts of the company that is about to be played.
    void LoadData(const AssemblyCompany& company);
    Task<> SaveData();
    // Empties the counts of this rank, and saves.
    Task<> ClearPrestigeData();
    // Empty all three scopes; only the first two also save.
    void UseDefaultData() override { HardReset(); }
    void HardReset();
    void SoftReset();
    // Removes the stored documents and leaves the counts in memory alone.
    void ClearData(bool isEvent);
    void LogStats() const;

    // Tells of each change of that statistic in that scope. A sale changes several statistics in three scopes at once,
    // and each follower hears only of the one that it counts.
    template <class F>
    [[nodiscard]] Subscription Follow(CollectedValueType key, CollectedContainerType scope, F handler) const {
        return _followers[{key, scope}].Subscribe(std::move(handler));
    }

private:
    template <class T>
    void Count(T value, bool addValue, PlayerStatChangedEventData change);
    const PlayerStatsDictionary& Scope(CollectedContainerType scope) const;
    void TransferOldFormat();

    PlayerStatsDictionary _allCompaniesCollectedStats;
    PlayerStatsDictionary _totalCollectedStats;
    PlayerStatsDictionary _prestigeCollectedStats;
    std::string _companyName;
    bool _isEventCompany = false;
    // Saves are numbered as they start.
    int _lastSnapshot = 0;
    int _storedSnapshot = 0;
    // A statistic nobody follows has no entry.
    mutable std::map<std::pair<CollectedValueType, CollectedContainerType>, Event<PlayerStatChangedEventData>>
        _followers;
};
