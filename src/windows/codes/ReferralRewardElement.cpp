/*
 * Paints one prize tier from the friend count, the claimed flag and the tier's data. SetVisuals
 * first switches the state objects, then asks Describe for the prize's text and icon index, and
 * lays out captions, labels and pictures according to whether that text is empty. The template's
 * parts are optional, so missing ones are skipped.
 */
#include "windows/codes/ReferralRewardElement.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/kinds/CurrencyRewards.h"

DESCRIBE(ReferralRewardElement) {
    using E = ReferralRewardElement;
    type.Base<Component>()
        .Field("hideIconIfDescriptionNotEmpty", &E::_hideIconIfDescriptionNotEmpty)
        .Field("centerIconIfNoDescription", &E::_centerIconIfNoDescription)
        .Field("setSmallerIconIfCurrencyType", &E::_setSmallerIconIfCurrencyType)
        .Field("gatherAllRewardsTexts", &E::_gatherAllRewardsTexts)
        .Field("applyChestNameColor", &E::_applyChestNameColor)
        .Field("toClaim", &E::_toClaim)
        .Field("baseView", &E::_baseView)
        .Field("claimed", &E::_claimed)
        .Field("hidden", &E::_hidden)
        .Field("visible", &E::_visible)
        .Field("showVisibleWhenClaimed", &E::_showVisibleWhenClaimed)
        .Field("rewardText", &E::_rewardText)
        .Field("rewardCaption", &E::_rewardCaption)
        .Field("rewardIcon", &E::_rewardIcon)
        .Field("quantityRewardsIcons", &E::_quantityRewardsIcons)
        .Field("claimButton", &E::_claimButton)
        .Field("requiredReferrals", &E::_requiredReferrals)
        .Field("backgrounds", &E::_backgrounds)
        .Field("circle", &E::_circle)
        .Field("circleLocked", &E::_circleLocked)
        .Field("circleUnlocked", &E::_circleUnlocked);
}

namespace {

// These are positions in _quantityRewardsIcons; reordering them would light the wrong icon beside
// an amount.
enum QuantityIcon { ResearchIcon = 0, GoldIcon = 1, CashIcon = 2 };

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Tells the currencies apart by their dynamic type. For cash with a quantity of 500, a template
// with its own icons gets the text 500 and index 2; one without them gets a coin sprite tag
// followed by 500, and index -1.
ReferralRewardElement::Description ReferralRewardElement::Describe(const IRewardDisplayData& reward) const {
    const auto amount = [this, &reward](const char* sprite, int icon) {
        // With icons of its own the template shows the currency beside the amount, not inside the text.
        if (!_quantityRewardsIcons.empty()) return Description{reward.Quantity(), icon};
        return Description{std::string("<sprite name=\"") + sprite + "\">" + reward.Quantity(), -1};
    };
    if (dynamic_cast<const CashReward*>(&reward)) return amount("coin", CashIcon);
    if (dynamic_cast<const ResearchReward*>(&reward)) return amount("research", ResearchIcon);
    if (dynamic_cast<const HardCurrencyReward*>(&reward)) return amount("gold", GoldIcon);
    // An empty text makes SetVisuals hide the label and leave the prize to its picture.
    return {_gatherAllRewardsTexts ? reward.Name() : std::string(), -1};
}

void ReferralRewardElement::SetVisuals(int currentReferrals, bool alreadyClaimed, const ReferralRewardData& data) {
    const bool locked = currentReferrals < data.RequiredReferrals;
    // _toClaim and _baseView are opposites, while _hidden and _visible follow IsVisible whether or
    // not an unclaimed tier is reached. With 3 friends needed, 3 present, nothing claimed and
    // IsVisible set, _toClaim and _visible are on and the other three are off.
    SetShown(_toClaim, !locked && !alreadyClaimed);
    SetShown(_baseView, locked || alreadyClaimed);
    SetShown(_claimed, alreadyClaimed);
    SetShown(_hidden, !alreadyClaimed && !data.IsVisible);
    SetShown(_visible, alreadyClaimed ? _showVisibleWhenClaimed : data.IsVisible);

    if (data.Reward) {
        const IRewardDisplayData& reward = *data.Reward;
        for (const Ref<Image>& background : _backgrounds) {
            if (!background) continue;
            background->SetSprite(reward.Background());
            background->Node().SetActive(!locked || alreadyClaimed);
        }

        // All icons go off first, since the card may be painted again with a different prize.
        for (const Ref<SceneObject>& icon : _quantityRewardsIcons) SetShown(icon, false);
        const Description description = Describe(reward);
        // The upper bound covers a template with fewer icons: with two of them, cash at index 2
        // lights none.
        if (description.quantityIcon >= 0 && description.quantityIcon < static_cast<int>(_quantityRewardsIcons.size()))
            SetShown(_quantityRewardsIcons[description.quantityIcon], true);

        const bool currency = dynamic_cast<const CashReward*>(&reward) ||
                              dynamic_cast<const ResearchReward*>(&reward) ||
                              dynamic_cast<const HardCurrencyReward*>(&reward);
        const bool described = !description.text.empty();
        for (const Ref<Text>& caption : _rewardCaption) {
            if (!caption) continue;
            caption->Node().SetActive(currency && described);
            if (currency) caption->SetText(reward.Name());
        }
        for (const Ref<Text>& label : _rewardText) {
            if (!label) continue;
            label->Node().SetActive(described);
            if (!described) continue;
            label->SetText(description.text);
            if (_applyChestNameColor && dynamic_cast<const BoxReward*>(&reward)) label->SetColor(reward.GetColor());
        }
        const Sprite picture = reward.Portrait() ? reward.Portrait() : reward.Icon();
        for (const Ref<Image>& icon : _rewardIcon) {
            if (!icon) continue;
            // The picture hides only when there is a text and the switch asks for it, so a prize
            // without a text keeps its picture.
            icon->Node().SetActive(!described || !_hideIconIfDescriptionNotEmpty);
            icon->SetSprite(picture);
            const Ref<SceneObject> holder = icon->Node().Parent();
            if (!holder) continue;
            if (!described && _centerIconIfNoDescription) {
                const Vector3 at = holder->LocalPosition();
                // Only x is reset, so the holder keeps its height and depth.
                holder->SetLocalPosition({0, at.y, at.z});
                holder->SetLocalScale(Vector3(1.25f));
            }
            // Comes after the centring, so the smaller scale wins if both apply.
            if (_setSmallerIconIfCurrencyType && currency) holder->SetLocalScale(Vector3(0.75f));
        }
    }

    // A claimed tier shows the unlocked circle even if the friend count is below its requirement.
    if (_circle) _circle->SetSprite(locked && !alreadyClaimed ? _circleLocked : _circleUnlocked);
    if (_requiredReferrals) _requiredReferrals->SetText(std::to_string(data.RequiredReferrals));
}

void ReferralRewardElement::AddListeners() {
    // Ends an earlier subscription first, so none is left over when there is no button.
    _claimSubscription = {};
    if (_claimButton) _claimSubscription = _claimButton->OnClick().Subscribe([this] { Claim(); });
}

void ReferralRewardElement::RemoveListeners() { _claimSubscription = {}; }
