#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "windows/codes/ReferralRewardElement.h"

class Button;
class Image;
class SceneObject;
class Text;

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
    // Each shows the same prize; a face may have several of them.
    std::vector<Ref<Text>> _rewardText;
    std::vector<Ref<Text>> _rewardValue;
    std::vector<Ref<Image>> _rewardIcon;
    Sprite _circleLocked;
    Sprite _circleUnlocked;
    Subscription _claimSubscription;
};
