#pragma once

#include "rewards/Reward.h"
#include "rewards/RewardData.h"

// One entry of a company's chest catalogue: how the chest looks and what opening it gives.
class Box : public Object {
    REFLECTED(Box);

    // One opening.
    virtual RewardList GetRewards() const = 0;
    // What an opening at that rank index may give.
    virtual RewardDisplayList TemplateDisplayData(int prestigeIndex) const = 0;
    virtual std::string BoxTypeId() const = 0;
    virtual std::optional<BoxRarity> Rarity() const = 0;
    // What follows "box_rarity_" in the text key of its name.
    virtual std::string RarityLocaName() const;

    RewardLook Look() const;

    std::string FrameAssetName = "cards_border_inner_grey";
    std::string SpriteAssetName = "chest";
    std::string IconAssetName = "chest_icon";
    std::string BackgroundAssetName = "blue";
    Color leadingColor{1, 1, 1, 1};
};

struct CollectibleDataList {
    REFLECTED_RECORD(CollectibleDataList);

    std::vector<RewardData> RewardCollectibles;
};

// A chest with fixed contents.
class CustomBox : public Box {
    REFLECTED(CustomBox);

    RewardList GetRewards() const override;
    RewardDisplayList TemplateDisplayData(int prestigeIndex) const override;
    std::string BoxTypeId() const override { return _boxTypeId; }
    std::optional<BoxRarity> Rarity() const override;
    std::string RarityLocaName() const override;

    void ReassignContentCompany(const AssemblyCompany& newCompany);

    CollectibleDataList rewardCollectibles;

private:
    std::string _boxTypeId;
    BoxRarity _boxRarity = BoxRarity::Wood;
    // Its name is "box_rarity_custom_" and its id.
    bool _useCustomRarityName = false;
    // It has no rarity.
    bool _useDefaultBox = false;
};
