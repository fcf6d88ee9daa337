#pragma once

#include <vector>

#include "engine/core/rx/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "rewards/IRewardDisplayData.h"

class Button;
class Image;
class SceneObject;
class Text;

// One prize of the invitation's row: it needs RequiredReferrals friends; IsVisible shows it before it is reached.
struct ReferralRewardData {
    int RequiredReferrals = 0;
    bool IsVisible = false;
    std::shared_ptr<IRewardDisplayData> Reward;
};

// A tier as the referral window shows it; its button claims the next prize in order.
class IReferralRewardElement {
public:
    virtual ~IReferralRewardElement() = default;
    virtual void SetVisuals(int currentReferrals, bool alreadyClaimed, const ReferralRewardData& rewardData) = 0;
    virtual void AddListeners() = 0;
    virtual void RemoveListeners() = 0;
    Event<> Claim;
};

// A tier card that writes its prize out: currencies as an amount beside their icon, anything else by name when
// asked to. Its switches let one template lay the prize out as a big picture or as a labelled amount.
class ReferralRewardElement : public Component, public IReferralRewardElement {
    REFLECTED(ReferralRewardElement);

    void SetVisuals(int currentReferrals, bool alreadyClaimed, const ReferralRewardData& rewardData) override;
    void AddListeners() override;
    void RemoveListeners() override;

private:
    // The amount's text, and which of the quantity icons stands for its currency (-1 for none).
    struct Description {
        std::string text;
        int quantityIcon = -1;
    };
    Description Describe(const IRewardDisplayData& reward) const;

    bool _hideIconIfDescriptionNotEmpty = true;
    bool _centerIconIfNoDescription = false;
    bool _setSmallerIconIfCurrencyType = false;
    bool _gatherAllRewardsTexts = false;
    bool _applyChestNameColor = false;
    Ref<SceneObject> _toClaim;
    Ref<SceneObject> _baseView;
    Ref<SceneObject> _claimed;
    Ref<SceneObject> _hidden;
    Ref<SceneObject> _visible;
    bool _showVisibleWhenClaimed = true;
    std::vector<Ref<Text>> _rewardText;
    // The currency's name over an amount that stands beside its icon, as the other tiers write it; hidden when the
    // text is the prize's name already.
    std::vector<Ref<Text>> _rewardCaption;
    std::vector<Ref<Image>> _rewardIcon;
    // Research, gold and cash, in that order.
    std::vector<Ref<SceneObject>> _quantityRewardsIcons;
    Ref<Button> _claimButton;
    Ref<Text> _requiredReferrals;
    // The prize's own backdrop: lit once the tier is reached, so that a locked tier looks as locked as the others.
    std::vector<Ref<Image>> _backgrounds;
    Ref<Image> _circle;
    Sprite _circleLocked;
    Sprite _circleUnlocked;
    Subscription _claimSubscription;
};
