/*
 * Paints one prize tier of the invitation and passes on the click that claims it. SetVisuals works
 * out the tier's state from the friend count and the claimed flag, switches on the matching face
 * and fills in the prize. The button raises Claim between AddListeners and RemoveListeners.
 */
#include "windows/codes/MarrokReferralRewardElement.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "rewards/kinds/CurrencyRewards.h"

DESCRIBE(MarrokReferralRewardElement) {
    using E = MarrokReferralRewardElement;
    type.Base<Component>()
        .Field("hidden", &E::_hidden)
        .Field("visible", &E::_visible)
        .Field("unlocked", &E::_unlocked)
        .Field("claimed", &E::_claimed)
        .Field("claimButton", &E::_claimButton)
        .Field("requiredReferrals", &E::_requiredReferrals)
        .Field("circle", &E::_circle)
        .Field("rewardText", &E::_rewardText)
        .Field("rewardValue", &E::_rewardValue)
        .Field("rewardIcon", &E::_rewardIcon)
        .Field("circleLocked", &E::_circleLocked)
        .Field("circleUnlocked", &E::_circleUnlocked);
}

void MarrokReferralRewardElement::SetVisuals(int currentReferrals, bool alreadyClaimed,
                                             const ReferralRewardData& data) {
    const bool reached = data.RequiredReferrals <= currentReferrals;
    // A claimed tier does not count as locked, even if the friend count is below its requirement.
    // So exactly one of the four faces is on: with 3 friends needed, 2 present, nothing claimed
    // and IsVisible set, it is _visible.
    const bool locked = !reached && !alreadyClaimed;
    _hidden->SetActive(locked && !data.IsVisible);
    _visible->SetActive(locked && data.IsVisible);
    _unlocked->SetActive(reached && !alreadyClaimed);
    _claimed->SetActive(alreadyClaimed);
    // Without a reward the faces still switch, but the prize texts and icons are left as they are.
    if (data.Reward) {
        const IRewardDisplayData& reward = *data.Reward;
        // Only the three currencies show an amount; other prizes are told by name and picture.
        const bool counted = dynamic_cast<const CashReward*>(&reward) || dynamic_cast<const ResearchReward*>(&reward) ||
                             dynamic_cast<const HardCurrencyReward*>(&reward);
        for (const Ref<Text>& text : _rewardText) text->SetText(reward.Name());
        for (const Ref<Text>& value : _rewardValue) value->SetText(counted ? reward.Quantity() : "");
        for (const Ref<Image>& icon : _rewardIcon)
            icon->SetSprite(reward.Portrait() ? reward.Portrait() : reward.Icon());
    }
    if (_circle) _circle->SetSprite(locked ? _circleLocked : _circleUnlocked);
    _requiredReferrals->SetText(std::to_string(data.RequiredReferrals));
}

void MarrokReferralRewardElement::AddListeners() {
    // Kept in a field so that RemoveListeners can end it.
    _claimSubscription = _claimButton->OnClick().Subscribe([this] { Claim(); });
}

void MarrokReferralRewardElement::RemoveListeners() { _claimSubscription = {}; }
