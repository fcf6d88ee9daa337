#pragma once

#include <utility>

#include "economy/stats/CollectedValueType.h"
#include "framework/values/BigValue.h"
#include "rewards/objectives/Objective.h"

struct PlayerStatChangedEventData;

// Counts one of the player's statistics up to a target. This is the share that does not depend on the type of number.
class CollectionObjective : public Objective, public IObjectiveWithAssemblyData, public IEventCompanyObjective {
    REFLECTED(CollectionObjective);

    void LoadRemoteConfig(const std::string& company, const MissionDto& dto) override;
    bool ValidateObjective() const override;
    ObjectiveTypeEnum ObjectiveType() const override { return ObjectiveTypeEnum::Collection; }
    std::optional<MissionIcon> GetMissionIcon() const override;
    std::unique_ptr<IGoTo> GoTo() const override;

    AssemblyElementId TargetId() const override { return _targetId; }
    std::string ProductionTypeString() const override;
    bool IsEventCompanyObjective() const override;
    virtual std::string TargetText() const = 0;
    // Of a statistic that is kept by kind of element; throws for any other.
    AssemblyType KeyedAssemblyType() const;

    CollectedValueType CollectionType = CollectedValueType::Null;
    CollectedContainerType Container = CollectedContainerType::Prestige;
    CollectionInitialValueType InitialValueType = CollectionInitialValueType::ValueOnObjectiveStart;

protected:
    std::string BuildLabel(Wording wording) const override;

    // The element, kind of element or product that is counted; empty when the statistic has no such parts.
    const std::string& InternalKey() const;
    bool Follows(const PlayerStatChangedEventData& change) const;

private:
    AssemblyElementId _targetId;
    mutable std::string _internalKey;
};

// The counting itself, for BigValue, int and float.
template <class T>
class CollectionObjectiveBase : public CollectionObjective {
public:
    void LoadRemoteConfig(const std::string& company, const MissionDto& dto) override;
    bool ValidateObjective() const override;
    bool CheckForCompletion() override { return CompleteIf(_currentValue >= TargetValue); }
    void ResetObjective() override { _currentValue = T(); }
    std::string SerializeAdditionalData() const override;
    void DeserializeAdditionalData(const std::string& jsonData) override;

    // The current value and the target.
    std::pair<T, T> GetProgress() const { return {_currentValue, TargetValue}; }
    std::string ProgressToDisplay() const override;
    float Progress() const override;

    T TargetValue{};

protected:
    void InitializeInternal() override;
    std::string TargetText() const override;
    // Gives a head start when the company cannot yield the whole target any more.
    void CapAt(T stillToGain);

private:
    T GetValueFromPlayerStats() const;
    void Count(const PlayerStatChangedEventData& change);

    T _currentValue{};
    bool _valueDeserialized = false;
    // The saved count was read: an objective that this run never starts (one claimed, or of a later group) writes it
    // back as it found it, so that a save of another device's club right after its load holds what that one did.
    bool _valueRead = false;
};

extern template class CollectionObjectiveBase<BigValue>;
extern template class CollectionObjectiveBase<int>;
extern template class CollectionObjectiveBase<float>;

class BigValueCollectionObjective : public CollectionObjectiveBase<BigValue> {
    REFLECTED(BigValueCollectionObjective);
    void LoadRemoteConfig(const std::string& company, const MissionDto& dto) override;

private:
    void InitializeInternal() override;
    void TweakCurrentValueToMatchMaxPossibleSpending();
};

class IntValueCollectionObjective : public CollectionObjectiveBase<int> {
    REFLECTED(IntValueCollectionObjective);

private:
    void InitializeInternal() override;
    void TweakCurrentValueToMatchMaxLevel();
    void TweakCurrentValueToMatchMaxLevelSum();
};

class FloatValueCollectionObjective : public CollectionObjectiveBase<float> {
    REFLECTED(FloatValueCollectionObjective);
};
