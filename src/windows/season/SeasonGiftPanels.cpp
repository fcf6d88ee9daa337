/*
 * Fills the season pass's two gift rows, the timed free gifts and the gifts earned by watching
 * videos, and passes taps upwards as events. Data flows down: a panel hands each view a FreeGift,
 * and the view chooses what to show from the gift's State. Taps flow up through ClaimClick, which
 * carries no gift, so a listener is not told which view was tapped. Binding a view drops its old
 * subscriptions and makes new ones. A panel's AddListeners also ties the disposal of its views to
 * RemoveListeners, after which the views must be bound again before they count down or answer
 * taps.
 */
#include "windows/season/SeasonGiftPanels.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "events/TimedEventInstance.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "rewards/gifts/FreeGiftsSystem.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/rewards/RewardCaptions.h"
#include "ui/tooltips/InfoButton.h"
#include "windows/season/ShowIfSet.h"

namespace {

using GiftState = FreeGift::GiftState;

void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& object : objects) ShowIfSet(object, shown);
}

TimeSpan NextFreeGiftIn() { return Systems::Get<FreeGiftsSystem>()->NextRewardRemainingTime(); }

// Pads on the left, so 7 becomes "07" and 12 stays as it is.
std::string TwoDigits(int value) { return Strings::PadLeft(std::to_string(value), 2, '0'); }

constexpr std::string_view MedalSprite = "medal";

}  // namespace

DESCRIBE(AFreeGiftView) { type.Base<Component>(); }

// The size and offset tags enclose the icon alone, so the number keeps the label's own size. With
// 85, 3 and 10 medals the result is "+<size=85%><voffset=3><sprite
// name=medal></size></voffset>10".
std::string AFreeGiftView::MedalText(int medalIconSize, int medalIconVOffset, int medals) {
    return Strings::Format("+<size={0}%><voffset={1}><sprite name={2}></size></voffset>{3}", medalIconSize,
                           medalIconVOffset, MedalSprite, medals);
}

// Both callers come here only while the time is above zero, so the padding never meets a minus
// sign.
std::string AFreeGiftView::RemainingText(TimeSpan remaining) {
    return TwoDigits(remaining.Hours()) + ":" + TwoDigits(remaining.Minutes()) + ":" + TwoDigits(remaining.Seconds());
}

// The info button is for chests only. A null reward or one of another category hides it, and the
// data it held before is left in place.
void AFreeGiftView::ShowInfoFor(const Ref<InfoButton>& infoButton, const std::shared_ptr<Reward>& reward) {
    if (!infoButton) return;
    const bool chest = reward && reward->Category() == ItemCategory::Chest;
    infoButton->Node().SetActive(chest);
    if (chest) infoButton->SetRewardData(reward);
}

DESCRIBE(MarrokFreeGiftView) {
    type.Base<AFreeGiftView>()
        .Field("rewardName", &MarrokFreeGiftView::_rewardName)
        .Field("medalsLabel", &MarrokFreeGiftView::_medalsLabel)
        .Field("medalIconSize", &MarrokFreeGiftView::_medalIconSize)
        .Field("medalIconVOffset", &MarrokFreeGiftView::_medalIconVOffset)
        .Field("buttonDescription", &MarrokFreeGiftView::_buttonDescription)
        .Field("rewardIcon", &MarrokFreeGiftView::_rewardIcon)
        .Field("claimButton", &MarrokFreeGiftView::_claimButton)
        .Field("infoButton", &MarrokFreeGiftView::_infoButton)
        .Field("lockedElements", &MarrokFreeGiftView::_lockedElements)
        .Field("unlockedElements", &MarrokFreeGiftView::_unlockedElements)
        .Field("claimedElements", &MarrokFreeGiftView::_claimedElements);
}

// Can be called again on the same view. The clear comes first, so the click handler and timer of
// the previous gift are gone even when the new gift needs neither.
void MarrokFreeGiftView::SetFreeGift(const FreeGift& gift) {
    _disposables.Clear();
    ShowInfoFor(_infoButton, gift.Reward);
    if (gift.Reward) {
        if (_rewardName) _rewardName->SetText(RewardCaptions::Title(*gift.Reward));
        _rewardIcon->SetSprite(gift.Reward->Icon());
    }
    _medalsLabel->SetText(MedalText(_medalIconSize, _medalIconVOffset, gift.Points));
    // The states exclude each other, so at most one of the three lists is shown. An object placed
    // in two lists would end up as the last of these calls leaves it.
    ShowAll(_lockedElements, gift.State == GiftState::Locked);
    ShowAll(_unlockedElements, gift.State == GiftState::ToBeClaimed);
    ShowAll(_claimedElements, gift.State == GiftState::Claimed);
    if (gift.State != GiftState::ToBeClaimed) ShowIfSet(_claimButton, false);
    // Starts disabled in every state; only RefreshButton enables it, once the waiting time is
    // over. Locked and claimed gifts stop at the return below, without a click handler or a timer.
    _claimButton->SetInteractable(false);
    if (gift.State != GiftState::ToBeClaimed) return;
    _disposables += _claimButton->OnClick().Subscribe([this] { TriggerClaimClick(); });
    // Called by hand as well as by the timer, so that the caption and the button are right from
    // the start and do not wait for the first tick.
    RefreshButton();
    _disposables += Observables::Interval(1).Subscribe([this] { RefreshButton(); });
}

// While time remains, the button stays visible but disabled and its caption is the countdown. Zero
// already counts as ready, so the caption turns to the claim text without ever showing "00:00:00".
void MarrokFreeGiftView::RefreshButton() {
    const TimeSpan remaining = NextFreeGiftIn();
    const bool ready = remaining <= TimeSpan();
    _claimButton->SetInteractable(ready);
    ShowIfSet(_claimButton, remaining >= TimeSpan());
    if (ready)
        _buttonDescription->SetRawText(Strings::ToUpper(Localize::Text("claim")));
    else
        _buttonDescription->SetRawText(RemainingText(remaining));
}

DESCRIBE(QuenlockFreeGiftView) {
    type.Base<AFreeGiftView>()
        .Field("medalsLabel", &QuenlockFreeGiftView::_medalsLabel)
        .Field("description", &QuenlockFreeGiftView::_description)
        .Field("rewardIcon", &QuenlockFreeGiftView::_rewardIcon)
        .Field("rewardClaimedPanel", &QuenlockFreeGiftView::_rewardClaimedPanel)
        .Field("rewardAvailablePanel", &QuenlockFreeGiftView::_rewardAvailablePanel)
        .Field("claimButton", &QuenlockFreeGiftView::_claimButton)
        .Field("notificationBadge", &QuenlockFreeGiftView::_notificationBadge)
        .Field("infoButton", &QuenlockFreeGiftView::_infoButton);
}

// Here the description label has several uses: the countdown or claim text for a gift to be
// claimed, the reward's name for a locked one, and nothing for a claimed one, where the label is
// hidden.
void QuenlockFreeGiftView::SetFreeGift(const FreeGift& gift) {
    _medalsLabel->SetText(std::to_string(gift.Points));
    if (gift.Reward) _rewardIcon->SetSprite(gift.Reward->Icon());
    ShowIfSet(_rewardClaimedPanel, gift.State == GiftState::Claimed);
    ShowIfSet(_description, gift.State != GiftState::Claimed);
    // Must stay ahead of both the timer and the click subscription below, or it would remove the
    // ones just made.
    _disposables.Clear();
    if (gift.State == GiftState::ToBeClaimed) {
        Refresh();
        _disposables += Observables::Interval(1).Subscribe([this] { Refresh(); });
    } else {
        if (gift.Reward) _description->SetText(gift.Reward->Name());
        ShowIfSet(_claimButton, false);
        ShowIfSet(_rewardAvailablePanel, false);
        ShowIfSet(_notificationBadge, false);
    }
    ShowInfoFor(_infoButton, gift.Reward);
    _disposables += _claimButton->OnClick().Subscribe([this] { TriggerClaimClick(); });
}

// Decides everything that depends on the clock, and so runs for gifts to be claimed only. The
// other states set these same objects once in SetFreeGift.
void QuenlockFreeGiftView::Refresh() {
    const TimeSpan remaining = NextFreeGiftIn();
    const bool ready = remaining <= TimeSpan();
    ShowIfSet(_rewardAvailablePanel, ready);
    ShowIfSet(_claimButton, ready);
    // The badge copies the button's real visibility, parents included, so the button has to be
    // switched first. A ready gift below an inactive parent gets no badge from this call.
    ShowIfSet(_notificationBadge, _claimButton->Node().ActiveInHierarchy());
    if (ready)
        _description->SetText("claim");
    else
        _description->SetText("season_gift_unlocks_in", {{"TIME", RemainingText(remaining)}});
}

DESCRIBE(FreeGiftsPanel) {
    type.Base<Component>()
        .Field("freeGiftsOrder", &FreeGiftsPanel::_freeGiftsOrder)
        .Field("freeGiftViews", &FreeGiftsPanel::_freeGiftViews);
}

// Gifts are laid out from the end that _freeGiftsOrder names. With five views, three gifts and
// FromRight, gift 0 goes to view 4, gift 1 to view 3 and gift 2 to view 2, while views 1 and 0 are
// switched off. Gifts beyond the number of views are not shown.
void FreeGiftsPanel::SetFreeGifts(const std::vector<FreeGift>& gifts) {
    Node().SetActive(!gifts.empty());
    if (gifts.empty()) return;
    const std::size_t count = _freeGiftViews.size();
    for (std::size_t i = 0; i < count; ++i) {
        AFreeGiftView& view = *_freeGiftViews[_freeGiftsOrder == FreeGiftsOrder::FromLeft ? i : count - 1 - i];
        // Switched on before it is bound, because QuenlockFreeGiftView reads ActiveInHierarchy
        // while binding to decide on its badge. The panel's own node is switched on above for the
        // same reason.
        view.Node().SetActive(i < gifts.size());
        if (i < gifts.size()) view.SetFreeGift(gifts[i]);
    }
    // Sent once the whole row is up to date, so listeners find it finished. An empty list returns
    // earlier and sends nothing.
    EventsManager::SendEvent(FreeGiftsSystem::FreeGiftsStateChanged{});
}

// Pair each call with RemoveListeners: a second call in a row would subscribe again, and one tap
// would then raise ClaimClick twice.
void FreeGiftsPanel::AddListeners() {
    for (const Ref<AFreeGiftView>& view : _freeGiftViews) {
        // Runs when _disposables is cleared and stops the view's own timer and click handler along
        // with the panel's. The view is tested at that point because it may be gone by then.
        _disposables += Subscription([view] {
            if (view) view->Dispose();
        });
        _disposables += view->ClaimClick.Subscribe([this] { ClaimClick(); });
    }
}

// _rewardData and _disposables are not listed, as SetReward fills them at run time.
DESCRIBE(GiftsForAdsElementBase) {
    type.Base<Component>()
        .Field("rewardIcon", &GiftsForAdsElementBase::_rewardIcon)
        .Field("claimButton", &GiftsForAdsElementBase::_claimButton)
        .Field("infoButton", &GiftsForAdsElementBase::_infoButton);
}

void GiftsForAdsElementBase::SetReward(const FreeGift& gift) {
    _rewardData = gift;
    if (gift.Reward) _rewardIcon->SetSprite(gift.Reward->Icon());
    if (_infoButton) {
        const bool chest = gift.Reward && gift.Reward->Category() == ItemCategory::Chest;
        _infoButton->Node().SetActive(chest);
        if (chest) _infoButton->SetRewardData(gift.Reward);
    }
    // Without this, each new binding would add one more handler and a single tap would raise
    // several claims.
    _disposables.Clear();
    _disposables += _claimButton->OnClick().Subscribe([this] { TryClaimReward(); });
}

DESCRIBE(GiftsForAdsElement) {
    type.Base<GiftsForAdsElementBase>()
        .Field("rewardName", &GiftsForAdsElement::_rewardName)
        .Field("medalsAmount", &GiftsForAdsElement::_medalsAmount)
        .Field("medalIconSize", &GiftsForAdsElement::_medalIconSize)
        .Field("medalIconVOffset", &GiftsForAdsElement::_medalIconVOffset)
        .Field("claimPanel", &GiftsForAdsElement::_claimPanel)
        .Field("claimedPanels", &GiftsForAdsElement::_claimedPanels);
}

// The base call sets the icon, the info button and the click handler; this part adds the texts and
// the look of each state. A locked gift shows the claim button without the claim panel, one to be
// claimed shows both, and a claimed one shows only the claimed panels.
void GiftsForAdsElement::SetReward(const FreeGift& gift) {
    GiftsForAdsElementBase::SetReward(gift);
    if (gift.Reward) {
        const std::string name = Strings::ToUpper(RewardCaptions::Kind(*gift.Reward));
        // A quantity of "5" with the kind "Gold" gives "5x GOLD"; a reward without a quantity
        // gives just "GOLD".
        _rewardName->SetText(gift.Reward->HasQuantity() ? gift.Reward->Quantity() + "x " + name : name);
    }
    // The same markup as AFreeGiftView::MedalText, which is protected there and out of reach for
    // this class. A change to one has to be made in the other for both rows to look alike.
    _medalsAmount->SetText(Strings::Format("+<size={0}%><voffset={1}><sprite name={2}></size></voffset>{3}",
                                           _medalIconSize, _medalIconVOffset, MedalSprite, gift.Points));
    ShowIfSet(_claimButton, gift.State != GiftState::Claimed);
    ShowIfSet(_claimPanel, gift.State == GiftState::ToBeClaimed);
    ShowAll(_claimedPanels, gift.State == GiftState::Claimed);
}

DESCRIBE(GiftsForAdsPanelBase) {
    type.Base<Component>()
        .Field("views", &GiftsForAdsPanelBase::_views)
        .Field("mainPrizeClaimButton", &GiftsForAdsPanelBase::_mainPrizeClaimButton)
        .Field("adsWatchedSlider", &GiftsForAdsPanelBase::_adsWatchedSlider)
        .Field("adsWatchedText", &GiftsForAdsPanelBase::_adsWatchedText);
}

void GiftsForAdsPanelBase::SetRewards(const GiftsForAdsSystem::GiftsForAdsGifts& gifts) {
    // Pairs gifts and views by index up to the shorter list. A view without a gift keeps what it
    // showed before.
    for (std::size_t i = 0; i < std::min(_views.size(), gifts.SubGifts.size()); ++i)
        _views[i]->SetReward(gifts.SubGifts[i]);
    // MainGift may be null, which hides the button just as a locked or claimed prize does.
    ShowIfSet(_mainPrizeClaimButton, gifts.MainGift && gifts.MainGift->State == GiftState::ToBeClaimed);
    const int watched = Systems::Get<GiftsForAdsSystem>()->CurrentNumOfAdsWatched();
    _adsWatchedSlider->SetMaxValue(GiftsForAdsSystem::TotalAdsToWatch);
    _adsWatchedSlider->SetValue(static_cast<float>(watched));
    _adsWatchedText->SetText(std::to_string(watched) + "/" + std::to_string(GiftsForAdsSystem::TotalAdsToWatch));
}

// Covers the views' claims, the reset timer and the main prize button, all held in _disposables so
// that RemoveListeners ends them together.
void GiftsForAdsPanelBase::AddListeners() {
    for (const Ref<GiftsForAdsElementBase>& view : _views) {
        _disposables += Subscription([view] {
            if (view) view->Dispose();
        });
        _disposables += view->ClaimClick.Subscribe([this] { ClaimRewardHandler(); });
    }
    // At once as well: the words around the time may be in another language since the window was last on top.
    RefreshTimer(0);
    // RefreshTimer is virtual and empty in this class, so the ticks have an effect only where a
    // derived panel overrides it. The tick number is just passed along.
    _disposables += Observables::Interval(1).Subscribe([this](int tick) { RefreshTimer(tick); });
    if (_mainPrizeClaimButton)
        _disposables += _mainPrizeClaimButton->OnClick().Subscribe([this] { ClaimMainPrizeHandler(); });
}

DESCRIBE(GiftsForAdsPanel) {
    type.Base<GiftsForAdsPanelBase>()
        .Field("mainPrizeInfoButton", &GiftsForAdsPanel::_mainPrizeInfoButton)
        .Field("mainPrizeTitleText", &GiftsForAdsPanel::_mainPrizeTitleText)
        .Field("medalIconSize", &GiftsForAdsPanel::_medalIconSize)
        .Field("medalIconVOffset", &GiftsForAdsPanel::_medalIconVOffset)
        .Field("mainPrizeClaimedPanels", &GiftsForAdsPanel::_mainPrizeClaimedPanels)
        .Field("resetTimeText", &GiftsForAdsPanel::_resetTimeText);
}

void GiftsForAdsPanel::SetRewards(const GiftsForAdsSystem::GiftsForAdsGifts& gifts) {
    GiftsForAdsPanelBase::SetRewards(gifts);
    // Without a main gift the title is still written, with a count of 0.
    const int medals = gifts.MainGift ? gifts.MainGift->Points : 0;
    _mainPrizeTitleText->SetText(Strings::Format("{0} +<size={1}%><voffset={2}><sprite name={3}></size></voffset>{4}",
                                                 Localize::Text("season_pass_superchest"), _medalIconSize,
                                                 _medalIconVOffset, MedalSprite, medals));
    // No chest test here, unlike for the gifts of the row: any reward of the main prize goes to
    // the info button, whose visibility is not touched.
    if (gifts.MainGift && gifts.MainGift->Reward && _mainPrizeInfoButton)
        _mainPrizeInfoButton->SetRewardData(gifts.MainGift->Reward);
    ShowAll(_mainPrizeClaimedPanels, gifts.MainGift && gifts.MainGift->State == GiftState::Claimed);
}

// Reached from OnEnable, AddListeners and every tick. If the system cannot be found or the label
// is not set, it does nothing and the last text stays.
void GiftsForAdsPanel::RefreshTimer(long) {
    const Ref<GiftsForAdsSystem> gifts = Systems::Find<GiftsForAdsSystem>();
    if (!gifts || !_resetTimeText) return;
    _resetTimeText->SetText("reset_in", {{"TIME", TimedEventInstance::FormatTime(gifts->NextRewardRemainingTime())}});
}
