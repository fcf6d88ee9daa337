#pragma once

#include "engine/scene/Component.h"

class Image;
class IRewardDisplayData;
class ManagerReward;
class Text;

// The face of a card in the chest dialog.
class RewardVisualsComponentBase : public Component {
    REFLECTED(RewardVisualsComponentBase);

    virtual void SetContent(const IRewardDisplayData& reward) = 0;
    // Lets go of the pictures.
    virtual void Dispose();

protected:
    Ref<Image> _image;
    Ref<Image> _bonusIcon;
    Ref<Image> _typeIcon;
    Ref<Image> _frame;
    Ref<Text> _rewardAmount;
};

// Made of the reward's own frame and background pictures.
class RewardVisualsComponent : public RewardVisualsComponentBase {
    REFLECTED(RewardVisualsComponent);

    void SetContent(const IRewardDisplayData& reward) override;
    void Dispose() override;

private:
    Ref<Image> _managerImage;
    Ref<Image> _background;
};

// The club's card: framed by rarity, with a ribbon for a manager's cards and a plain amount for anything else.
class LurvanRewardVisualsComponent : public RewardVisualsComponentBase {
    REFLECTED(LurvanRewardVisualsComponent);

    void SetContent(const IRewardDisplayData& reward) override;
    void Dispose() override;

private:
    // Each gives the colour of the light behind the card.
    Color ShowManager(const ManagerReward& cards);
    Color ShowAmount(const IRewardDisplayData& reward);

    Ref<Image> _factoryIcon;
    Ref<SceneObject> _cardRewardAmountRibbon;
    Ref<Text> _cardRewardAmount;
    // These may be left out.
    Ref<Text> _nameLabel;
    // What a manager does; hidden, with its parent, for any other reward.
    Ref<Text> _descriptionLabel;
    std::vector<Ref<Image>> _glowImages;
    // Shown for the cards of a manager who is better than common.
    Ref<SceneObject> _rareEffects;
};
