#pragma once

#include "engine/core/rx/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "rewards/IRewardDisplayData.h"

class Button;
class Image;
class LocalizedLabel;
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

// The club's tier: hidden, shown, reached or claimed, with a circle that lights up once it is reached.
class MarrokReferralRewardElement : public Component, public IReferralRewardElement {
    REFLECTED(MarrokReferralRewardElement);

    void SetVisuals(int currentReferrals, bool alreadyClaimed, const ReferralRewardData& rewardData) override;
    void AddListeners() override;
    void RemoveListeners() override;

private:
    Ref<SceneObject> _hidden;
    Ref<SceneObject> _visible;
    Ref<SceneObject> _unlocked;
    Ref<SceneObject> _claimed;
    Ref<Button> _claimButton;
    Ref<Text> _requiredReferrals;
    Ref<Image> _circle;
    Ref<Text> _rewardText;
    Ref<Text> _rewardValue;
    Ref<Image> _rewardIcon;
    Sprite _circleLocked;
    Sprite _circleUnlocked;
    Subscription _claimSubscription;
};
