#pragma once

#include <memory>
#include <optional>
#include <string>

#include "economy/elements/AssemblyElementId.h"
#include "framework/events/GameEvent.h"
#include "rewards/ClaimRewardVisualsData.h"
#include "rewards/objectives/MissionIcon.h"
#include "rewards/objectives/ObjectiveTypeEnum.h"

namespace Helvanta {
class ILanguage;
}

class IGoTo;
class Reward;
struct MissionDto;

// Disabled: claimed in an earlier rank.
enum class RewardState { Locked = 0, ToBeClaimed = 1, AlreadyClaimed = 2, Disabled = 3 };
DESCRIBE_ENUM(RewardState, Locked, ToBeClaimed, AlreadyClaimed, Disabled);

// One task of a rank or of the season pass. It follows the game between Initialize and Unload, completes when its
// kind's condition holds, and then waits for its reward to be claimed. Always owned by a shared_ptr.
class Objective : public Object {
    REFLECTED(Objective);

    static constexpr const char* DefaultGroupId = "default";

    struct StartedGameEvent : GameEvent {
        std::shared_ptr<::Objective> Objective;
    };
    struct CompleteGameEvent : GameEvent {
        std::shared_ptr<::Objective> Objective;
    };
    struct SkippedGameEvent : GameEvent {
        std::shared_ptr<::Objective> Objective;
    };

    // Definition. The JSON holds the reward and the kind's target, but no progress.
    virtual void LoadRemoteConfig(const std::string& company, const MissionDto& dto);
    virtual bool ValidateObjective() const { return true; }
    virtual ObjectiveTypeEnum ObjectiveType() const = 0;
    std::string WriteDefinition() const;
    void ReadDefinition(std::string_view json);
    const std::string& AnalyticsObjectiveId() const;
    void SetAnalyticsObjectiveId(std::string id) { _analyticsObjectiveId = std::move(id); }
    std::size_t GetHashCode() const { return std::hash<std::string>()(ObjectiveId); }
    std::string ToString() const override { return ObjectiveId; }

    // Following the game. The owner calls CheckForCompletion every frame while the objective is on show.
    void Initialize();
    void Unload();
    virtual bool CheckForCompletion() = 0;
    // Counts from now on.
    virtual void ResetObjective() {}
    // The kind's own progress, for the save. Reading throws DataError.
    virtual std::string SerializeAdditionalData() const { return {}; }
    virtual void DeserializeAdditionalData(const std::string&) {}

    // Completing makes the reward claimable, and claims it if the objective says so.
    bool IsCompleted() const { return _isCompleted; }
    void SetCompleted(bool value);
    // Leaves the reward's state alone.
    void SetCompletedAndForceNotify(bool value, bool notify);
    virtual void Skip();

    // The reward; there may be none. A claim does nothing unless it is ToBeClaimed, and is silent without visuals.
    const std::shared_ptr<Reward>& GetReward() const { return _reward; }
    RewardState GetRewardState() const { return _rewardState; }
    bool IsCompletedAndClaimed() const { return _isCompleted && _rewardState == RewardState::AlreadyClaimed; }
    // Claimed in this rank or an earlier one.
    bool IsSettled() const;
    void ClaimReward(const ClaimVisuals& visuals) { RemoveFromCurrentWithRewardClaim(visuals, true); }
    void RemoveFromCurrentWithRewardClaim(const ClaimVisuals& visuals, bool sendEvents);
    // Heads the reward's popup with this objective.
    ClaimRewardVisualsData ClaimVisualData(bool showInterstitialAfterClaim);
    void SetLocked() { _rewardState = RewardState::Locked; }
    void SetUnclaimed() { _rewardState = RewardState::ToBeClaimed; }
    void SetClaimed() { _rewardState = RewardState::AlreadyClaimed; }
    void SetDisabled() { _rewardState = RewardState::Disabled; }

    // What the player sees. Progress may exceed 1.
    const std::string& DescriptionLabel() const;
    const std::string& ShortDescriptionLabel() const;
    virtual std::string ProgressToDisplay() const { return {}; }
    virtual float Progress() const { return 0; }
    virtual std::optional<MissionIcon> GetMissionIcon() const = 0;
    // Leads to where the objective is worked on; null when there is no such place.
    virtual std::unique_ptr<IGoTo> GoTo() const;
    std::string GetRewardTitle() const { return "objective"; }
    std::string GetRewardReasonDetailsText() const { return DescriptionLabel(); }

    // The season pass groups its missions by slot.
    int SlotID = -1;
    // The key of its saved progress.
    std::string ObjectiveId;
    bool customId = false;
    std::string GroupId = DefaultGroupId;
    bool autoClaimReward = false;
    // Season-pass points that come with the reward.
    int Medals = 0;

protected:
    enum class Wording { Full, Short };

    // May complete the objective at once.
    virtual void InitializeInternal() {}
    virtual std::string BuildLabel(Wording wording) const = 0;

    bool Initialized() const { return _initialized; }
    bool CompleteIf(bool reached);
    static std::string TextKey(std::string key, Wording wording);
    static float Fraction(double value, double target) { return target > 0 ? static_cast<float>(value / target) : 0; }

    // Ended by Unload.
    DisposableGroup _disposables;

private:
    void GrantReward(const ClaimVisuals& visuals);
    // Labels made in another language than the one in use are made again: a completed objective still has its words
    // read after a change, in the news of its completion.
    void KeepLabelsInLanguage() const;

    std::string _analyticsObjectiveId;
    std::shared_ptr<Reward> _reward;
    RewardState _rewardState = RewardState::Locked;
    bool _isCompleted = false;
    bool _initialized = false;
    mutable std::string _descriptionLabel;
    mutable std::string _shortDescriptionLabel;
    // None: to be made again in any case.
    mutable std::optional<const Helvanta::ILanguage*> _labelsLanguage;
};

using ObjectivePtr = std::shared_ptr<Objective>;

// Carries the objective's own reward, if it has one, without the medals.
struct ObjectiveRewardClaimedGameEvent : GameEvent {
    ObjectivePtr Objective;
    std::shared_ptr<::Reward> Reward;
};

// An objective about one element or one product. Either may be empty.
class IObjectiveWithAssemblyData {
public:
    virtual ~IObjectiveWithAssemblyData() = default;
    virtual AssemblyElementId TargetId() const = 0;
    virtual std::string ProductionTypeString() const = 0;
};

// An objective that may need a running event.
class IEventCompanyObjective {
public:
    virtual ~IEventCompanyObjective() = default;
    virtual bool IsEventCompanyObjective() const = 0;
};
