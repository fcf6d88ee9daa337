/*
 * Carries an objective from its configured or stored definition through start, completion and
 * claim, and sends events along the way. Initialize lets the derived kind begin following the
 * game; CompleteIf and Skip lead into SetCompleted, which opens the reward, and a claim moves the
 * state from ToBeClaimed to AlreadyClaimed before paying. State is written before the matching
 * event goes out, since a listener may call straight back into the same object.
 */
#include "rewards/objectives/Objective.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "config/JsonRewardTypeExtension.h"
#include "config/dto/MissionDto.h"
#include "engine/core/reflection/JsonMapping.h"
#include "events/CollectibleRewardConverter.h"
#include "framework/events/EventsManager.h"
#include "rewards/bundles/CompositeReward.h"
#include "rewards/kinds/MedalsReward.h"
#include "ui/localization/Localize.h"
#include "ui/messages/GoTo.h"

namespace {

constexpr const char* RewardMember = "reward";

}  // namespace

DESCRIBE(Objective) {
    type.Field("SlotID", &Objective::SlotID)
        .Field("ObjectiveId", &Objective::ObjectiveId)
        .Field("customId", &Objective::customId)
        .Field("GroupId", &Objective::GroupId)
        .Field("_analyticsObjectiveId", &Objective::_analyticsObjectiveId)
        .Field("RewardState", &Objective::_rewardState)
        .Field("autoClaimReward", &Objective::autoClaimReward)
        .Field("Medals", &Objective::Medals);
}

// Company "main" with rank 3 and order 2 gives the analytics id "main_3_2". A custom id takes its
// place as ObjectiveId, while analytics keeps the composed one. A CustomGroup of 0 leaves GroupId
// as it was, "default" on a new object.
void Objective::LoadRemoteConfig(const std::string& company, const MissionDto& dto) {
    SlotID = dto.SlotId;
    _analyticsObjectiveId = fmt::format("{}_{}_{}", company, dto.MissionRank, dto.MissionRankOrder);
    customId = !dto.CustomId.empty();
    ObjectiveId = customId ? dto.CustomId : _analyticsObjectiveId;
    if (dto.CustomGroup != 0) GroupId = std::to_string(dto.CustomGroup);
    Medals = dto.Medals;
    autoClaimReward = dto.AutoClaim;
    _reward =
        JsonRewardTypeExtension::CreateRewardInstance(dto.RewardType, dto.RewardAmount, company, dto.RewardBoxType);
}

std::string Objective::WriteDefinition() const {
    Json json;
    ToJson(*this, json, JsonOptions::Stored());
    // Added by hand because the reward is not among the described fields. The pointer may be null
    // here.
    CollectibleRewardConverter::WriteJson(_reward.get(), json[RewardMember]);
    return json.dump();
}

void Objective::ReadDefinition(std::string_view text) {
    const Json json = ParseJson(text);
    // Checked before the fields are read in, so a definition without the id leaves the object
    // untouched.
    if (!json.contains("ObjectiveId")) throw DataError("An objective needs an ObjectiveId");
    FromJson(json, *this, JsonOptions::Stored());
    if (json.contains(RewardMember)) _reward = CollectibleRewardConverter::ReadJson(json[RewardMember]);
}

const std::string& Objective::AnalyticsObjectiveId() const {
    return _analyticsObjectiveId.empty() ? ObjectiveId : _analyticsObjectiveId;
}

void Objective::Initialize() {
    if (_initialized) return;
    const ObjectivePtr self = Shared<Objective>();
    // Set first: starting may complete the objective, and whoever hears of that may initialize or unload it.
    _initialized = true;
    // Made again from what starting sets up.
    _labelsLanguage.reset();
    InitializeInternal();
    if (!_isCompleted) EventsManager::SendEvent(StartedGameEvent{.Objective = self});
}

void Objective::Unload() {
    _initialized = false;
    _disposables.Clear();
}

// Acts on the change from false to true; repeating true sends no second event. The reward becomes
// claimable before the event, so a listener can claim it at once, and the automatic claim that
// follows then finds nothing left to do.
void Objective::SetCompleted(bool value) {
    const bool wasCompleted = std::exchange(_isCompleted, value);
    if (!value || wasCompleted) return;
    const ObjectivePtr self = Shared<Objective>();
    _rewardState = RewardState::ToBeClaimed;
    EventsManager::SendEvent(CompleteGameEvent{.Objective = self});
    if (autoClaimReward) ClaimReward(std::nullopt);
}

bool Objective::CompleteIf(bool reached) {
    if (reached) SetCompleted(true);
    return _isCompleted;
}

// Unlike SetCompleted, this neither opens the reward nor starts the automatic claim, which lets a
// restore set the flag without paying again.
void Objective::SetCompletedAndForceNotify(bool value, bool notify) {
    _isCompleted = value;
    if (notify) EventsManager::SendEvent(CompleteGameEvent{.Objective = Shared<Objective>()});
}

void Objective::Skip() {
    // Held because listeners to the completion may drop the owner's reference before the skip
    // event is sent.
    const ObjectivePtr self = Shared<Objective>();
    SetCompleted(true);
    EventsManager::SendEvent(SkippedGameEvent{.Objective = self});
}

bool Objective::IsSettled() const {
    return _rewardState == RewardState::AlreadyClaimed || _rewardState == RewardState::Disabled;
}

void Objective::RemoveFromCurrentWithRewardClaim(const ClaimVisuals& visuals, bool sendEvents) {
    if (_rewardState != RewardState::ToBeClaimed) return;
    const ObjectivePtr self = Shared<Objective>();
    // Before the grant, so that nothing it sets off can claim again or save the reward without the claim. The
    // condition may have lapsed since it was met; a claim completes the objective for good.
    _rewardState = RewardState::AlreadyClaimed;
    _isCompleted = true;
    GrantReward(visuals);
    if (sendEvents) EventsManager::SendEvent(ObjectiveRewardClaimedGameEvent{.Objective = self, .Reward = _reward});
}

// Medals join a reward that has content in one composite, claimed in a single call. Otherwise the
// two are claimed one after the other, and either may be absent.
void Objective::GrantReward(const ClaimVisuals& visuals) {
    const std::shared_ptr<Reward> medals = Medals > 0 ? MedalsReward::CreateReward(Medals) : nullptr;
    if (medals && dynamic_cast<IRewardWithContent*>(_reward.get()))
        return CompositeReward::CreateReward(_reward, {medals})->ClaimReward(visuals, GainType::Earned);
    if (_reward) _reward->ClaimReward(visuals, GainType::Earned);
    if (medals) medals->ClaimReward(visuals, GainType::Earned);
}

ClaimRewardVisualsData Objective::ClaimVisualData(bool showInterstitialAfterClaim) {
    const ObjectivePanelData panel{.Objective = Shared<Objective>(), .Description = DescriptionLabel()};
    return ClaimRewardVisualsData(ChestAnimationData(panel, {}, {}), showInterstitialAfterClaim);
}

const std::string& Objective::DescriptionLabel() const {
    KeepLabelsInLanguage();
    if (_descriptionLabel.empty()) _descriptionLabel = BuildLabel(Wording::Full);
    return _descriptionLabel;
}

const std::string& Objective::ShortDescriptionLabel() const {
    KeepLabelsInLanguage();
    if (_shortDescriptionLabel.empty()) _shortDescriptionLabel = BuildLabel(Wording::Short);
    return _shortDescriptionLabel;
}

void Objective::KeepLabelsInLanguage() const {
    const ILanguage* language = Localize::ActiveLanguage();
    // An empty optional differs even from a null language, so after Initialize resets it the next
    // read clears both labels. An empty label is what makes the getters build it again.
    if (_labelsLanguage == language) return;
    _labelsLanguage = language;
    _descriptionLabel.clear();
    _shortDescriptionLabel.clear();
}

std::string Objective::TextKey(std::string key, Wording wording) {
    return wording == Wording::Short ? key + "_short" : key;
}

std::unique_ptr<IGoTo> Objective::GoTo() const { return nullptr; }
