/*
 * Resolves a chest id to a box in a company's catalogue, draws its contents and grants them.
 * Claiming and asking for the rewards share one drawn list, so whichever call comes first decides
 * the contents. The claimed flag then switches Content from what the chest may hold to what it
 * held. ResetState clears both, and the next call draws anew.
 */
#include "rewards/chests/BoxReward.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"
#include "rewards/CurrentCompany.h"
#include "rewards/chests/GatchaSettings.h"

DESCRIBE(BoxReward) {
    // The drawn list and the claimed flag are not described here. BindCompany is hooked to loading
    // because a loaded object does not pass through CreateReward.
    type.Base<Reward>()
        .Field("boxTypeId", &BoxReward::boxTypeId)
        .Field("company", &BoxReward::company)
        .AfterLoad(&BoxReward::BindCompany);
}

std::shared_ptr<BoxReward> BoxReward::CreateReward(std::string boxId, std::string company) {
    auto chest = std::make_shared<BoxReward>();
    chest->boxTypeId = std::move(boxId);
    chest->company = std::move(company);
    chest->BindCompany();
    return chest;
}

void BoxReward::BindCompany() {
    // With an empty name the settings stay as they were.
    if (!company.empty()) SetTemplateSettings(GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetSettings(company));
}

void BoxReward::ReassignAssemblyCompany(const AssemblyCompany& newCompany) {
    company = newCompany.Name();
    BindCompany();
}

void BoxReward::ClaimReward(const ClaimVisuals& visualsData, GainType gainType) {
    // A failed draw has been logged, and leaves nothing to grant or to count. Its popup still runs, for those who wait.
    Rewards();
    FreezeCounters(visualsData);
    // Set even after a failed draw, so that Content then shows an empty list instead of the
    // possible contents.
    _claimed = true;
    if (_rewards) ClaimContents(gainType);
    ShowPopup(visualsData, visualsData && visualsData->IsRankUpReward);
}

void BoxReward::ResetState() {
    _rewards.reset();
    _claimed = false;
}

ClaimRewardVisualsData BoxReward::DefaultVisualData() const {
    return ClaimRewardVisualsData(ChestAnimationData(boxTypeId, Rarity()));
}

// Looked up anew on each call, so a change of company takes effect at once. Null when the id is
// not in the catalogue.
const Box* BoxReward::FindBox() const { return TemplateSettings().Gatcha->GetRewardBox(boxTypeId); }

std::string BoxReward::Name() const { return TemplateSettings().Gatcha->GetBoxRewardName(boxTypeId); }

RewardLook BoxReward::Look() const {
    const Box* box = FindBox();
    return box ? box->Look() : RewardLook();
}

std::string BoxReward::ItemId() const { return "chest_" + Strings::ToLower(boxTypeId); }

std::optional<BoxRarity> BoxReward::Rarity() const {
    const Box* box = FindBox();
    return box ? box->Rarity() : std::nullopt;
}

RewardDisplayList BoxReward::Content(int prestigeIndex) {
    // An index of 0 stands for the player's current rank index. A chest that is drawn but not yet
    // claimed still shows its possible contents.
    if (!_claimed)
        return TemplateCollectibles(prestigeIndex != 0 ? prestigeIndex : CurrentCompany::Get().PrestigeLevelIndex());
    return _rewards ? RewardDisplayList(_rewards->begin(), _rewards->end()) : RewardDisplayList();
}

RewardDisplayList BoxReward::TemplateCollectibles(int prestigeIndex) const {
    const Box* box = FindBox();
    return box ? box->TemplateDisplayData(prestigeIndex) : RewardDisplayList();
}

RewardList BoxReward::GetRewardsWithGuaranteedCards(const std::vector<ManagerId>& guaranteedCards) {
    // Once a list is kept, guaranteedCards has no effect. A failed draw keeps none, so the next
    // call tries again; a list that was drawn and came out empty counts as drawn.
    if (!_rewards) Guarded("Opening a chest", [&] { _rewards = Draw(guaranteedCards); });
    return _rewards.value_or(RewardList());
}

RewardList BoxReward::Draw(const std::vector<ManagerId>& guaranteedCards) const {
    const Box* box = FindBox();
    if (!box) throw DataError("The catalogue has no '" + boxTypeId + "' chest");
    const auto* randomBox = dynamic_cast<const RandomBox*>(box);
    // Other boxes have no place for guaranteed cards, so the ids are ignored.
    if (!randomBox) return box->GetRewards();

    std::vector<const ManagerConfig*> guaranteed;
    for (const ManagerId& id : guaranteedCards) guaranteed.push_back(CurrentCompany::Get().GetConfigById(id));
    return randomBox->GetRandomizedRewards(std::move(guaranteed));
}
