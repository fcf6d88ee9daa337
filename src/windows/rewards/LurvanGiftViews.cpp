/*
 * Fills the season pass's free-gift view and the views of gifts for ads from the gift data they
 * are handed, and describes their fields for reflection. A gift's state decides which groups of
 * objects show, whether the pictures are tinted and whether the button can be tapped, so a later
 * call with another state switches the same objects over. A free gift ready to be claimed also
 * polls FreeGiftsSystem every second, while the ads panel rewrites its countdown whenever
 * RefreshTimer is called.
 */
#include "windows/rewards/LurvanGiftViews.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Observable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "events/TimedEventInstance.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "rewards/gifts/FreeGiftsSystem.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/rewards/RewardCaptions.h"
#include "ui/tooltips/InfoButton.h"

namespace {

using GiftState = FreeGift::GiftState;

// Sets the whole list on or off, so a caller that passes its condition on each refresh leaves
// nothing shown from an earlier state. Empty slots are skipped.
void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& object : objects)
        if (object) object->SetActive(shown);
}

// White is written back for a gift not yet claimed, so a reused view loses its dimming; a
// graphic's own earlier colour is not kept.
void Tint(const std::vector<Ref<Graphic>>& graphics, bool claimed, Color tint) {
    for (const Ref<Graphic>& graphic : graphics)
        if (graphic) graphic->SetColor(claimed ? tint : Color::White());
}

// A missing reward counts as no chest and hides the button.
void ShowInfo(const Ref<InfoButton>& infoButton, const std::shared_ptr<Reward>& reward) {
    if (!infoButton) return;
    const bool chest = reward && reward->Category() == ItemCategory::Chest;
    infoButton->Node().SetActive(chest);
    if (chest) infoButton->SetRewardData(reward);
}

// 7 becomes "07", while 12 stays as it is.
std::string TwoDigits(int value) { return Strings::PadLeft(std::to_string(value), 2, '0'); }

}  // namespace

// The quoted names are plain strings: renaming a member leaves them as they were, so the two can
// drift apart.
DESCRIBE(LurvanFreeGiftView) {
    using Self = LurvanFreeGiftView;
    type.Base<AFreeGiftView>()
        .Field("rewardName", &Self::_rewardName)
        .Field("rewardQuantity", &Self::_rewardQuantity)
        .Field("medalsLabel", &Self::_medalsLabel)
        .Field("buttonDescription", &Self::_buttonDescription)
        .Field("rewardIcon", &Self::_rewardIcon)
        .Field("claimButton", &Self::_claimButton)
        .Field("infoButton", &Self::_infoButton)
        .Field("lockedElements", &Self::_lockedElements)
        .Field("unlockedElements", &Self::_unlockedElements)
        .Field("claimedElements", &Self::_claimedElements)
        .Field("tintGraphics", &Self::_tintGraphics)
        .Field("tintColor", &Self::_tintColor);
}

void LurvanFreeGiftView::SetFreeGift(const FreeGift& gift) {
    // Drops the previous call's click and timer subscriptions; without this, a view filled twice
    // would trigger the claim twice for one tap.
    _disposables.Clear();
    ShowInfo(_infoButton, gift.Reward);
    // Without a reward, the name, amount and icon keep what they showed before.
    if (gift.Reward) {
        if (_rewardName) _rewardName->SetText(gift.Reward->Name());
        if (_rewardQuantity) {
            _rewardQuantity->Node().SetActive(gift.Reward->HasQuantity());
            _rewardQuantity->SetText(gift.Reward->Quantity());
        }
        _rewardIcon->SetSprite(gift.Reward->TryGetSpecificIcon(IconType::Large));
    }
    _medalsLabel->SetText(Strings::Format("+{0}<sprite name=\"medal\" tint=1>", gift.Points));
    // The three conditions exclude each other, so at most one group is switched on.
    ShowAll(_lockedElements, gift.State == GiftState::Locked);
    ShowAll(_unlockedElements, gift.State == GiftState::ToBeClaimed);
    ShowAll(_claimedElements, gift.State == GiftState::Claimed);
    Tint(_tintGraphics, gift.State == GiftState::Claimed, _tintColor);

    // For a gift to be claimed, visibility is left to RefreshButton; any other state hides the
    // button and ends here without a timer.
    if (gift.State != GiftState::ToBeClaimed) _claimButton->Node().SetActive(false);
    _claimButton->SetInteractable(false);
    if (gift.State != GiftState::ToBeClaimed) return;
    // Both callbacks hold a bare `this`, so the subscriptions must not outlive the view;
    // _disposables keeps them for that reason.
    _disposables += _claimButton->OnClick().Subscribe([this] { TriggerClaimClick(); });
    // Fills in the caption at once instead of leaving it until the timer's first tick.
    RefreshButton();
    _disposables += Observables::Interval(1).Subscribe([this] { RefreshButton(); });
}

// Reads the remaining time afresh on each call, so nothing is counted down locally. With 1 h 5 min
// 9 s left the button shows "01:05:09" and cannot be tapped; at zero it turns to the claim caption
// and can.
void LurvanFreeGiftView::RefreshButton() {
    const TimeSpan remaining = Systems::Get<FreeGiftsSystem>()->NextRewardRemainingTime();
    const bool ready = remaining <= TimeSpan();
    _claimButton->SetInteractable(ready);
    // Only ever switches the button on; hiding it is left to SetFreeGift.
    if (remaining >= TimeSpan()) _claimButton->Node().SetActive(true);
    if (ready)
        _buttonDescription->SetRawText(Strings::ToUpper(Localize::Text("claim")));
    else
        _buttonDescription->SetRawText(TwoDigits(remaining.Hours()) + ":" + TwoDigits(remaining.Minutes()) + ":" +
                                       TwoDigits(remaining.Seconds()));
}

DESCRIBE(LurvanGiftsForAdsElement) {
    using Self = LurvanGiftsForAdsElement;
    type.Base<GiftsForAdsElementBase>()
        .Field("claimPanel", &Self::_claimPanel)
        .Field("unclaimedPanels", &Self::_unclaimedPanels)
        .Field("claimedPanels", &Self::_claimedPanels)
        .Field("medalsAmount", &Self::_medalsAmount)
        .Field("rewardAmount", &Self::_rewardAmount)
        .Field("chestRewardIcon", &Self::_chestRewardIcon)
        .Field("chestRewardContainer", &Self::_chestRewardContainer)
        .Field("currencyRewardContainer", &Self::_currencyRewardContainer)
        .Field("tintGraphics", &Self::_tintGraphics)
        .Field("tintColor", &Self::_tintColor);
}

void LurvanGiftsForAdsElement::SetReward(const FreeGift& gift) {
    // The base goes first, so that what is set below has the last word on the icon and button
    // inherited from it.
    GiftsForAdsElementBase::SetReward(gift);
    if (gift.Reward) {
        // A chest and any other reward use separate containers and separate images, so exactly one
        // container is switched on and only its image is given a new sprite.
        const bool chest = gift.Reward->Category() == ItemCategory::Chest;
        if (_currencyRewardContainer) _currencyRewardContainer->SetActive(!chest);
        if (_chestRewardContainer) _chestRewardContainer->SetActive(chest);
        if (chest && _chestRewardIcon) _chestRewardIcon->SetSprite(gift.Reward->Icon());
        if (!chest) _rewardIcon->SetSprite(gift.Reward->TryGetSpecificIcon(IconType::Large));
        if (_rewardAmount) _rewardAmount->SetText(gift.Reward->Quantity());
    }
    if (_medalsAmount) _medalsAmount->SetText(std::to_string(gift.Points));
    if (_claimPanel) _claimPanel->SetActive(gift.State == GiftState::ToBeClaimed);
    // No countdown here: the state alone decides whether the button can be tapped.
    _claimButton->SetInteractable(gift.State == GiftState::ToBeClaimed);
    ShowAll(_unclaimedPanels, gift.State != GiftState::Claimed);
    ShowAll(_claimedPanels, gift.State == GiftState::Claimed);
    Tint(_tintGraphics, gift.State == GiftState::Claimed, _tintColor);
}

DESCRIBE(LurvanGiftsForAdsPanel) {
    using Self = LurvanGiftsForAdsPanel;
    type.Base<GiftsForAdsPanelBase>()
        .Field("mainPrizeInfoButton", &Self::_mainPrizeInfoButton)
        .Field("mainPrizeClaimedPanels", &Self::_mainPrizeClaimedPanels)
        .Field("resetTimeText", &Self::_resetTimeText)
        .Field("watchAdsText", &Self::_watchAdsText)
        .Field("titleContainer", &Self::_titleContainer)
        .Field("extraColor", &Self::_extraColor);
}

void LurvanGiftsForAdsPanel::SetRewards(const GiftsForAdsSystem::GiftsForAdsGifts& gifts) {
    GiftsForAdsPanelBase::SetRewards(gifts);
    if (gifts.MainGift && gifts.MainGift->Reward && _mainPrizeInfoButton)
        _mainPrizeInfoButton->SetRewardData(gifts.MainGift->Reward);
    if (_watchAdsText) _watchAdsText->SetText({{"COLOR", ExtraColor()}});
    // A missing main gift is treated as locked: the title shows and the claimed panels stay
    // hidden.
    const auto mainState = gifts.MainGift ? gifts.MainGift->State : GiftState::Locked;
    ShowAll(_mainPrizeClaimedPanels, mainState == GiftState::Claimed);
    // The title goes as soon as the main prize can be claimed, not only once it is taken.
    if (_titleContainer) _titleContainer->SetActive(mainState == GiftState::Locked);
}

// The tick number is not used; the time comes from the system on each call, so a late or skipped
// tick causes no drift.
void LurvanGiftsForAdsPanel::RefreshTimer(long) {
    const Ref<GiftsForAdsSystem> gifts = Systems::Find<GiftsForAdsSystem>();
    if (!gifts || !_resetTimeText) return;
    // The colour tags wrap only the time, so a translation needs just $TIME where the coloured
    // time is to stand.
    const std::string time =
        "<color=" + ExtraColor() + ">" + TimedEventInstance::FormatTime(gifts->NextRewardRemainingTime()) + "</color>";
    _resetTimeText->SetText(Strings::Replace(Localize::Text("reset_in"), "$TIME", time));
}
