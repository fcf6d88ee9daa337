#pragma once

#include "engine/scene/Component.h"

class Image;
class LocalizedLabel;
class ManagerReward;
enum class ManagerRarity;

// The tone of content/styles/tones.json in which cards of a rarity are framed.
std::string RarityTone(ManagerRarity rarity);

// Shows some cards of one manager in a reward panel.
class CardRewardBase : public Component {
    REFLECTED(CardRewardBase);

    virtual void SetReward(const ManagerReward& managerReward) = 0;

protected:
    // Fills those of the parts below that the template has.
    void ShowCaption(const ManagerReward& managerReward);

    Ref<LocalizedLabel> _title;
    Ref<LocalizedLabel> _description;
    Ref<Image> _bonusIcon;
    Ref<Image> _assemblyIcon;
};

// The portrait in the frame of its rarity.
class CardReward : public CardRewardBase {
    REFLECTED(CardReward);

    void SetReward(const ManagerReward& managerReward) override;

private:
    Ref<Image> _portrait;
    Ref<Image> _frame;
};

// The club's card, which also shows the site that the manager works at.
class LurvanCardReward : public CardRewardBase {
    REFLECTED(LurvanCardReward);

    void SetReward(const ManagerReward& managerReward) override;

private:
    Ref<Image> _card;
    Ref<Image> _frame;
    Ref<Image> _factoryIcon;
};
