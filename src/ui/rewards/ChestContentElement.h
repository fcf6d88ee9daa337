#pragma once

#include <string>

#include "engine/scene/Component.h"

class Image;
class IRewardDisplayData;
class LocalizedLabel;
class Sprite;
class Text;

// One row of a chest's contents: an icon, and "3 Rare" in the reward's colour.
class ChestContentElement : public Component {
    REFLECTED(ChestContentElement);

    virtual void SetReward(const IRewardDisplayData& data);

protected:
    void ShowIcon(const Sprite& icon, const IRewardDisplayData& data);

    Ref<Image> _image;
    Ref<LocalizedLabel> _label;
    bool _applyColorToImage = true;
};

// An icon with the quantity and the name in labels of their own; either may be left out.
class SubReward : public ChestContentElement {
    REFLECTED(SubReward);

    void SetReward(const IRewardDisplayData& data) override;

protected:
    Ref<LocalizedLabel> _quantity;

private:
    bool _quantityTheme = true;
    bool _nameTheme = false;
};

// The club's: a plain amount, and the name in the reward's colour.
class LurvanSubReward final : public SubReward {
    REFLECTED(LurvanSubReward);

    void SetReward(const IRewardDisplayData& data) override;
};

// The club's row, which also words a card's chance.
class LurvanChestContentElement : public ChestContentElement {
    REFLECTED(LurvanChestContentElement);

    void SetReward(const IRewardDisplayData& data) override;

private:
    std::string QuantityText(const IRewardDisplayData& data) const;

    std::string _chanceForTranslationKey = "reward_chance_for";
    Ref<Text> _quantityText;
};
