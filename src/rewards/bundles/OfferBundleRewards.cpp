/*
 * Claims and shows bundles whose parts are stored as separate reward data. The base class does the
 * shared work through hooks that each kind of bundle fills in: Rewards for display,
 * PartsInClaimOrder for claiming and resetting, and CoverPart for the box it is shown as. Parts
 * that are not set are left out of the lists.
 */
#include "rewards/bundles/OfferBundleRewards.h"

#include <fmt/format.h>

#include "engine/core/reflection/Describe.h"
#include "rewards/cards/RandomCardsSetReward.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/kinds/EntitlementRewards.h"
#include "rewards/kinds/StoreItemStackReward.h"

namespace {

// Tells two cases apart: data without a reward gives null, which means an absent part, while a
// reward of the wrong type throws a DataError.
template <class T>
std::shared_ptr<T> Part(const RewardData& data) {
    auto part = std::dynamic_pointer_cast<T>(data.GetReward());
    if (!part && data.GetReward())
        throw DataError(fmt::format("A bundle holds a {} in place of a {}", data.RewardType(), T::StaticType().Name()));
    return part;
}

// Lets callers list every possible part without testing each one for null.
RewardList ThoseThatAreSet(RewardList parts) {
    std::erase(parts, nullptr);
    return parts;
}

}  // namespace

DESCRIBE(OfferBundleReward) {
    type.Base<Reward>()
        .Field("researchData", &OfferBundleReward::researchData)
        .Field("hardCurrencyRewardData", &OfferBundleReward::hardCurrencyRewardData)
        .Field("stackItemsRewardData", &OfferBundleReward::stackItemsRewardData);
}

DESCRIBE(SpecialOfferBundleReward) {
    type.Base<OfferBundleReward>().Field("chestData", &SpecialOfferBundleReward::chestData);
}

DESCRIBE(EventOfferBundleReward) {
    type.Base<OfferBundleReward>()
        .Field("rewardType", &EventOfferBundleReward::rewardType)
        .Field("cardsSetData", &EventOfferBundleReward::cardsSetData);
}

std::shared_ptr<ResearchReward> OfferBundleReward::Research() const { return Part<ResearchReward>(researchData); }

std::shared_ptr<HardCurrencyReward> OfferBundleReward::GetHardCurrencyReward() const {
    return Part<HardCurrencyReward>(hardCurrencyRewardData);
}

std::shared_ptr<StoreItemStackReward> OfferBundleReward::StackItemsReward() const {
    return Part<StoreItemStackReward>(stackItemsRewardData);
}

// Removing ads comes with every bundle and is not among its parts, so Rewards doesn't list it.
void OfferBundleReward::ClaimReward(const ClaimVisuals& visualsData, GainType gainType) {
    for (const auto& part : PartsInClaimOrder()) part->ClaimReward(visualsData, gainType);
    RemoveAdsReward().ClaimReward(visualsData, gainType);
}

void OfferBundleReward::ResetState() {
    for (const auto& part : PartsInClaimOrder()) part->ResetState();
}

// Only the stack of store items is moved to the new company. It is serialized afterwards because
// the change was made on the reward object and the stored data has to follow.
void OfferBundleReward::ReassignAssemblyCompany(const AssemblyCompany& newCompany) {
    const auto stack = StackItemsReward();
    if (!stack) return;
    stack->ReassignAssemblyCompany(newCompany);
    stackItemsRewardData.Serialize();
}

RewardDisplayList OfferBundleReward::Content(int) {
    const RewardList parts = Rewards();
    return {parts.begin(), parts.end()};
}

// Unlike the other parts, the chest is required, and its absence is an error in the data.
const Reward& OfferBundleReward::Cover() const {
    if (!CoverPart()) throw DataError("A bundle lacks its chest");
    return *CoverPart();
}

std::string OfferBundleReward::RewardBoxTypeId() const {
    // The cast to a reference throws if the cover has no contents, so CoverPart must return a
    // container.
    return dynamic_cast<const IRewardWithContent&>(Cover()).RewardBoxTypeId();
}

std::optional<BoxRarity> OfferBundleReward::Rarity() const {
    return dynamic_cast<const IRewardWithContent&>(Cover()).Rarity();
}

std::shared_ptr<BoxReward> SpecialOfferBundleReward::Chest() const { return Part<BoxReward>(chestData); }

std::shared_ptr<Reward> SpecialOfferBundleReward::CoverPart() const { return Chest(); }

RewardList SpecialOfferBundleReward::Rewards() {
    return ThoseThatAreSet({GetHardCurrencyReward(), Research(), Chest(), StackItemsReward()});
}

// Differs from Rewards in one place: the chest is shown before the stack but claimed after it.
RewardList SpecialOfferBundleReward::PartsInClaimOrder() const {
    return ThoseThatAreSet({GetHardCurrencyReward(), Research(), StackItemsReward(), Chest()});
}

std::shared_ptr<RandomCardsSetReward> EventOfferBundleReward::Chest() const {
    return Part<RandomCardsSetReward>(cardsSetData);
}

std::shared_ptr<Reward> EventOfferBundleReward::CoverPart() const { return Chest(); }

// Research and the card set come first; gold and time warps join only if the bundle says it has
// them. Filtering at the end also drops a part that was announced but has no data.
RewardList EventOfferBundleReward::PartsInClaimOrder() const {
    RewardList parts{Research(), Chest()};
    if (HasGoldReward()) parts.push_back(GetHardCurrencyReward());
    if (HasTimeWarpStackReward()) parts.push_back(StackItemsReward());
    return ThoseThatAreSet(std::move(parts));
}
