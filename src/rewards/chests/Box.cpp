/*
 * Turns the entries of a catalogue chest into rewards to grant or items to show. CustomBox walks
 * the same list for both: GetRewards resets each reward and draws from it, while
 * TemplateDisplayData only asks what it may hold. In both, an entry that has content of its own is
 * replaced by that content.
 */
#include "rewards/chests/Box.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(Box) {
    type.Base<Object>()
        .Field("FrameAssetName", &Box::FrameAssetName)
        .Field("SpriteAssetName", &Box::SpriteAssetName)
        .Field("IconAssetName", &Box::IconAssetName)
        .Field("BackgroundAssetName", &Box::BackgroundAssetName)
        .Field("leadingColor", &Box::leadingColor);
}

DESCRIBE(CollectibleDataList) { type.Field("RewardCollectibles", &CollectibleDataList::RewardCollectibles); }

DESCRIBE(CustomBox) {
    type.Base<Box>()
        .Field("_boxTypeId", &CustomBox::_boxTypeId)
        .Field("_boxRarity", &CustomBox::_boxRarity)
        .Field("_useCustomRarityName", &CustomBox::_useCustomRarityName)
        .Field("_useDefaultBox", &CustomBox::_useDefaultBox)
        .Field("rewardCollectibles", &CustomBox::rewardCollectibles);
}

std::string Box::RarityLocaName() const { return Rarity() ? Strings::ToLower(Enum::Name(*Rarity())) : std::string(); }

RewardLook Box::Look() const {
    return {.Portrait = Sprite(SpriteAssetName),
            .Icon = Sprite(IconAssetName),
            .Background = Sprite(BackgroundAssetName),
            .NormalFrame = Sprite(FrameAssetName),
            .StatsFrame = Sprite(FrameAssetName),
            .Color = leadingColor};
}

RewardList CustomBox::GetRewards() const {
    RewardList rewards;
    for (const RewardData& data : rewardCollectibles.RewardCollectibles) {
        const auto& reward = data.GetReward();
        if (!reward) continue;
        // The catalogue outlives every opening, and each must draw for itself.
        reward->ResetState();
        // A BoxReward in the list is such a container: its drawn contents go in, and the chest
        // itself does not.
        if (auto* container = dynamic_cast<IRewardWithContent*>(reward.get())) {
            std::ranges::move(container->Rewards(), std::back_inserter(rewards));
        } else {
            // The list shares this object with the catalogue; no copy is made.
            rewards.push_back(reward);
        }
    }
    return rewards;
}

RewardDisplayList CustomBox::TemplateDisplayData(int prestigeIndex) const {
    RewardDisplayList items;
    for (const RewardData& data : rewardCollectibles.RewardCollectibles) {
        const auto& reward = data.GetReward();
        // On a null reward the cast gives null too, so an empty entry falls past both branches.
        if (auto* container = dynamic_cast<IRewardWithContent*>(reward.get())) {
            std::ranges::move(container->Content(prestigeIndex), std::back_inserter(items));
        } else if (reward) {
            items.push_back(reward);
        }
    }
    return items;
}

// With _useDefaultBox set, the stored _boxRarity is ignored, and GetBoxRewardName falls back to
// the plain chest name.
std::optional<BoxRarity> CustomBox::Rarity() const { return _useDefaultBox ? std::nullopt : std::optional(_boxRarity); }

std::string CustomBox::RarityLocaName() const {
    // An id of "Easter" gives "custom_easter", whatever the rarity.
    return _useCustomRarityName ? "custom_" + Strings::ToLower(_boxTypeId) : Box::RarityLocaName();
}

void CustomBox::ReassignContentCompany(const AssemblyCompany& newCompany) {
    for (RewardData& data : rewardCollectibles.RewardCollectibles) {
        if (data.IsRewardNull()) continue;
        // The reward changes first and is serialized after, so that the stored form has the new
        // company.
        data.GetReward()->ReassignAssemblyCompany(newCompany);
        data.Serialize();
    }
}
