/*
 * Draws one side of a season tier, in three looks that share a base. SetRewardData chooses
 * pictures, texts and the info button for a reward, and SetState then switches panels for the
 * locked, unlocked or claimed state. SetState reads _hasReward, which SetRewardData records, so
 * the data has to be set first. Elements are reused for other tiers, so each call must undo what
 * an earlier reward left behind. A tap on the claim button runs the ClaimReward callback that the
 * tier element supplied.
 */
#include "windows/season/SeasonRewardElements.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "rewards/Reward.h"
#include "rewards/cards/ManagerReward.h"
#include "ui/rewards/RewardCaptions.h"
#include "ui/tooltips/InfoButton.h"
#include "windows/season/ShowIfSet.h"

namespace {

// Both kinds of lock share one lock panel. Only SeasonRewardElement tells them apart, with an
// extra panel for TierLocked.
bool IsLocked(SeasonPassRewardState state) {
    return state == SeasonPassRewardState::TierLocked || state == SeasonPassRewardState::PremiumLocked;
}

// What a tier says of how much it pays.
std::string QuantityText(const Reward& reward) {
    // A reward that words its own season quantity is taken as it is. Any other gets a prefix, so a
    // Quantity of "5" reads "x5".
    if (const auto* seasonal = dynamic_cast<const ISeasonPassReward*>(&reward))
        return seasonal->SeasonPassQuantityText();
    return "x" + reward.Quantity();
}

}  // namespace

DESCRIBE(SeasonRewardElementBase) {
    // Fields are registered under string keys. Renaming a member does not change its key, and the
    // two have to be kept in step by hand.
    type.Base<Component>()
        .Field("rewardIcon", &SeasonRewardElementBase::_rewardIcon)
        .Field("infoButton", &SeasonRewardElementBase::_infoButton)
        .Field("claimButton", &SeasonRewardElementBase::_claimButton);
}

// The flag outlasts the call: SetState uses it to keep the claim button and claimed panels off for
// an empty side, and the click handler tests it too.
void SeasonRewardElementBase::SetRewardData(const std::shared_ptr<Reward>& reward) { _hasReward = reward != nullptr; }

void SeasonRewardElementBase::OnEnable() {
    if (!_claimButton) return;
    _claimClick = _claimButton->OnClick().Subscribe([this] {
        // ClaimReward is looked up at the moment of the tap, so the tier element can replace or
        // empty it without subscribing again. An empty callback makes the tap do nothing.
        if (ClaimReward && _hasReward) ClaimReward();
    });
}

void SeasonRewardElementBase::ShowInfoFor(const std::shared_ptr<Reward>& reward, bool shown) {
    if (!_infoButton) return;
    // A null reward hides the button even when shown is true, and the button is given data only
    // when it is visible.
    _infoButton->Node().SetActive(shown && reward);
    if (shown && reward) _infoButton->SetRewardData(reward);
}

DESCRIBE(SeasonRewardElement) {
    type.Base<SeasonRewardElementBase>()
        .Field("rewardDescriptionPanel", &SeasonRewardElement::_rewardDescriptionPanel)
        .Field("rewardQuantity", &SeasonRewardElement::_rewardQuantity)
        .Field("rewardName", &SeasonRewardElement::_rewardName)
        .Field("claimTextPanel", &SeasonRewardElement::_claimTextPanel)
        .Field("tierLockPanel", &SeasonRewardElement::_tierLockPanel)
        .Field("lockPanel", &SeasonRewardElement::_lockPanel)
        .Field("claimedPanel", &SeasonRewardElement::_claimedPanel)
        .Field("unlockedBackground", &SeasonRewardElement::_unlockedBackground)
        .Field("lockedMaskIcons", &SeasonRewardElement::_lockedMaskIcons)
        .Field("switchColoring", &SeasonRewardElement::_switchColoring)
        .Field("hideTextAfterClaim", &SeasonRewardElement::_hideTextAfterClaim);
}

void SeasonRewardElement::SetRewardData(const std::shared_ptr<Reward>& reward) {
    SeasonRewardElementBase::SetRewardData(reward);
    SetObservables();
    // Set in both directions, since an element that showed an empty side may get a real reward
    // next.
    ShowIfSet(_rewardIcon, reward != nullptr);
    if (!reward) {
        _rewardName->SetText("");
        _rewardQuantity->SetText("");
        return ShowInfoFor(reward, false);
    }
    _rewardName->SetText(RewardCaptions::Title(*reward));
    // Exactly one label takes the reward's colour. The other keeps whatever colour it has.
    Text& coloured = _switchColoring ? *_rewardName : *_rewardQuantity;
    if (const auto* seasonal = dynamic_cast<const ISeasonPassReward*>(reward.get())) {
        coloured.SetColor(seasonal->SeasonPassQuantityColor());
        _rewardQuantity->SetText(seasonal->SeasonPassQuantityText());
    } else {
        coloured.SetColor(reward->GetColor());
        _rewardQuantity->SetText(reward->Quantity());
    }
    // The portrait is preferred and the plain icon is the fallback. The masks below get the same
    // picture, so the locked look keeps the reward's shape.
    const Sprite picture = reward->Portrait() ? reward->Portrait() : reward->Icon();
    _rewardIcon->SetSprite(picture);
    for (const Ref<Image>& mask : _lockedMaskIcons) mask->SetSprite(picture);
    ShowInfoFor(reward, reward->Category() == ItemCategory::Chest);
}

// Each panel is set on every call, so no earlier state shows through. For a side with a reward,
// Unlocked shows the claim text, the button and the unlocked background, while TierLocked shows
// the description, that background and both lock panels. PremiumLocked is the one state that turns
// the background off.
void SeasonRewardElement::SetState(SeasonPassRewardState state) {
    SeasonRewardElementBase::SetState(state);
    using enum SeasonPassRewardState;
    ShowIfSet(_rewardDescriptionPanel, state != Unlocked);
    ShowIfSet(_claimTextPanel, state == Unlocked && _hasReward);
    ShowIfSet(_claimButton, state == Unlocked && _hasReward);
    ShowIfSet(_unlockedBackground, state != PremiumLocked);
    ShowIfSet(_claimedPanel, state == Claimed && _hasReward);
    ShowIfSet(_lockPanel, IsLocked(state));
    ShowIfSet(_tierLockPanel, state == TierLocked);
    // Without the option the two labels are left alone. With it they are also shown again when a
    // reused element leaves the Claimed state.
    if (_hideTextAfterClaim) {
        ShowIfSet(_rewardName, state != Claimed);
        ShowIfSet(_rewardQuantity, state != Claimed);
    }
}

DESCRIBE(SeasonRewardElementMarrok) {
    type.Base<SeasonRewardElementBase>()
        .Field("rewardQuantity", &SeasonRewardElementMarrok::_rewardQuantity)
        .Field("claimedPanels", &SeasonRewardElementMarrok::_claimedPanels)
        .Field("lockPanel", &SeasonRewardElementMarrok::_lockPanel)
        .Field("cardInfoContainer", &SeasonRewardElementMarrok::_cardInfoContainer)
        .Field("cardIcon", &SeasonRewardElementMarrok::_cardIcon)
        .Field("cardBorder", &SeasonRewardElementMarrok::_cardBorder)
        .Field("typeIcon", &SeasonRewardElementMarrok::_typeIcon)
        .Field("bonusIcon", &SeasonRewardElementMarrok::_bonusIcon)
        .Field("cardsQuantity", &SeasonRewardElementMarrok::_cardsQuantity);
}

void SeasonRewardElementMarrok::SetRewardData(const std::shared_ptr<Reward>& reward) {
    SeasonRewardElementBase::SetRewardData(reward);
    SetObservables();
    if (!reward) {
        ShowIfSet(_rewardIcon, false);
        ShowIfSet(_rewardQuantity, false);
        ShowIfSet(_cardInfoContainer, false);
        return ShowInfoFor(reward, false);
    }
    const std::string quantity = QuantityText(*reward);
    // Both labels get the same text, because which of them is seen depends on the kind of reward.
    // _cardsQuantity may be unset, but _rewardQuantity is required.
    _rewardQuantity->SetText(quantity);
    if (_cardsQuantity) _cardsQuantity->SetText(quantity);
    const auto* card = dynamic_cast<const ManagerReward*>(reward.get());
    // The plain icon and the card block exclude each other, and both are set each time because a
    // row may turn from a card into another reward.
    ShowIfSet(_rewardIcon, !card);
    ShowIfSet(_cardInfoContainer, card != nullptr);
    if (card) {
        _cardIcon->SetSprite(card->Portrait());
        _cardBorder->SetSprite(card->StatsFrame());
        _typeIcon->SetSprite(card->TypeIcon());
        _bonusIcon->SetSprite(card->BonusIcon());
    } else {
        _rewardIcon->SetSprite(reward->Portrait() ? reward->Portrait() : reward->Icon());
    }
    const ItemCategory category = reward->Category();
    // Cards, time warps and chests go without the plain quantity. For other rewards this also
    // brings back the label that an empty side had hidden.
    ShowIfSet(_rewardQuantity, !card && category != ItemCategory::TimeWarp && category != ItemCategory::Chest);
    ShowInfoFor(reward, category == ItemCategory::Chest);
}

void SeasonRewardElementMarrok::SetState(SeasonPassRewardState state) {
    SeasonRewardElementBase::SetState(state);
    ShowIfSet(_claimButton, state == SeasonPassRewardState::Unlocked && _hasReward);
    // This look can have several claimed panels, and they are switched together. An empty side
    // shows none, even in the Claimed state.
    for (const Ref<SceneObject>& panel : _claimedPanels)
        ShowIfSet(panel, state == SeasonPassRewardState::Claimed && _hasReward);
    ShowIfSet(_lockPanel, IsLocked(state));
}

DESCRIBE(LurvanSeasonRewardElement) {
    type.Base<SeasonRewardElementBase>()
        .Field("rewardContent", &LurvanSeasonRewardElement::_rewardContent)
        .Field("rewardQuantity", &LurvanSeasonRewardElement::_rewardQuantity)
        .Field("claimedPanels", &LurvanSeasonRewardElement::_claimedPanels)
        .Field("lockPanel", &LurvanSeasonRewardElement::_lockPanel)
        .Field("cardContent", &LurvanSeasonRewardElement::_cardContent)
        .Field("cardIcon", &LurvanSeasonRewardElement::_cardIcon)
        .Field("typeIcon", &LurvanSeasonRewardElement::_typeIcon)
        .Field("bonusIcon", &LurvanSeasonRewardElement::_bonusIcon)
        .Field("factoryIcon", &LurvanSeasonRewardElement::_factoryIcon)
        .Field("cardsQuantity", &LurvanSeasonRewardElement::_cardsQuantity);
}

void LurvanSeasonRewardElement::SetRewardData(const std::shared_ptr<Reward>& reward) {
    SeasonRewardElementBase::SetRewardData(reward);
    if (!reward) {
        // An empty side of a tier: nothing to show, and nothing to claim.
        ShowIfSet(_rewardContent, false);
        ShowIfSet(_cardContent, false);
        SetObservables();
        return ShowInfoFor(reward, false);
    }
    const std::string quantity = QuantityText(*reward);
    _rewardQuantity->SetText(quantity);
    if (_cardsQuantity) _cardsQuantity->SetText(quantity);

    const ItemCategory category = reward->Category();
    if (const auto* card = dynamic_cast<const ManagerReward*>(reward.get())) {
        ShowIfSet(_rewardContent, false);
        ShowIfSet(_cardContent, true);
        // The scope decides what the two small icons show. For Assembly scope the type icon is on
        // and the factory icon shows the factory. For other scopes the type icon is off and its
        // picture takes the factory icon's place.
        const bool onAStage = card->ManagerID().Scope() == ManagerScope::Assembly;
        _cardIcon->SetSprite(card->Portrait());
        _bonusIcon->SetSprite(card->BonusIcon());
        _typeIcon->SetSprite(card->TypeIcon());
        _typeIcon->SetEnabled(onAStage);
        _factoryIcon->SetSprite(onAStage ? card->FactoryIcon() : card->TypeIcon());
    } else {
        ShowIfSet(_rewardContent, true);
        ShowIfSet(_cardContent, false);
        // The short warps have small pictures of their own.
        const std::string warp = reward->Quantity();
        // The comparison is with the exact wording of Quantity: "4 hours" is drawn at 1.2, while
        // "8 hours" stays at 1.0. If that wording changes, the enlargement stops without any
        // error.
        const bool bigger = category == ItemCategory::TimeWarp && (warp == "1 hour" || warp == "4 hours");
        // The scale is written for ordinary rewards too, or a reused row would keep the 1.2 of an
        // earlier warp.
        _rewardIcon->Node().SetLocalScale(Vector3(bigger ? 1.2f : 1.0f));
        // Time warps use their portrait, with no fallback here. All other rewards ask for the
        // large icon.
        _rewardIcon->SetSprite(category == ItemCategory::TimeWarp ? reward->Portrait()
                                                                  : reward->TryGetSpecificIcon(IconType::Large));
    }
    SetObservables();
    ShowIfSet(_rewardQuantity, category != ItemCategory::TimeWarp && category != ItemCategory::Chest);
    ShowInfoFor(reward, category == ItemCategory::Chest);
}

void LurvanSeasonRewardElement::SetState(SeasonPassRewardState state) {
    SeasonRewardElementBase::SetState(state);
    // The claim button needs both an unlocked state and a reward. An empty side of a reached tier
    // is also in the Unlocked state, so the state alone is not enough.
    ShowIfSet(_claimButton, state == SeasonPassRewardState::Unlocked && _hasReward);
    for (const Ref<SceneObject>& panel : _claimedPanels)
        ShowIfSet(panel, state == SeasonPassRewardState::Claimed && _hasReward);
    ShowIfSet(_lockPanel, IsLocked(state));
}
