/*
 * Shows the season's ladder as pooled rows, one per tier, with a separator that marks the current
 * tier and carries the gold price of unlocking. SetRewards rebuilds all rows, while UpdateRewards
 * only restates the bound ones; both finish by placing the separator. Each row works out the state
 * of its free and premium sides from the medals and the pass, and passes taps up through the
 * panel's events. The Marrok panel adds a badge that counts available rewards, overlays, and a
 * scroll down the whole ladder when the season instance has changed.
 */
#include "windows/season/SeasonRewardsPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Ease.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetTweens.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/localization/Localize.h"
#include "windows/season/ShowIfSet.h"

namespace {

// A price of 50 gives the gold sprite, a space and then 50.
std::string GoldPrice(int price) { return Strings::Format("<sprite name=\"gold\"> {0}", price); }

}  // namespace

DESCRIBE(SeasonRewardTierElementBase) {
    type.Base<Component>()
        .Field("freeReward", &SeasonRewardTierElementBase::_freeReward)
        .Field("premiumReward", &SeasonRewardTierElementBase::_premiumReward)
        .Field("tierLabel", &SeasonRewardTierElementBase::_tierLabel)
        .Field("seasonPassLockedButton", &SeasonRewardTierElementBase::_seasonPassLockedButton);
}

void SeasonRewardTierElementBase::SetReward(const SeasonTierPtr& rewardContainer, int tier, int currentMedals,
                                            bool isPremiumPassActive, Claim claimFree, Claim claimPremium,
                                            Claim openSeasonPassPanel) {
    // Must come before the new callbacks are set. Clearing runs the clean-up registered at the end
    // of the previous SetReward, which empties ClaimReward on both sides and would otherwise wipe
    // the new ones.
    _disposables.Clear();
    _rewardContainer = rewardContainer;
    _isPremiumPassActive = isPremiumPassActive;
    _tierLabel->SetText(std::to_string(tier));
    // Reads _rewardContainer, so the container has to be stored first. The call is virtual, so the
    // subclasses' extra panels are set here as well.
    UpdateState(currentMedals, isPremiumPassActive);

    if (_seasonPassLockedButton) {
        // Takes its own copy of openSeasonPassPanel, because the original is moved into the
        // premium callback further down.
        _disposables += _seasonPassLockedButton->OnClick().Subscribe([openSeasonPassPanel] {
            if (openSeasonPassPanel) openSeasonPassPanel();
        });
    }
    _freeReward->ClaimReward = std::move(claimFree);
    // The choice between claiming and opening the pass is made at the tap, from
    // _isPremiumPassActive. A pass bought after this row was bound therefore counts as soon as
    // UpdateState has run.
    _premiumReward->ClaimReward = [this, claimPremium = std::move(claimPremium),
                                   openSeasonPassPanel = std::move(openSeasonPassPanel)] {
        ClaimPremium(claimPremium, openSeasonPassPanel);
    };
    // Pooled rows outlive their tier; a stale claim must not reach a tier they no longer show.
    _disposables += Subscription([free = _freeReward, premium = _premiumReward] {
        if (free) free->ClaimReward = {};
        if (premium) premium->ClaimReward = {};
    });
}

void SeasonRewardTierElementBase::ClaimPremium(const Claim& claimPremium, const Claim& openSeasonPassPanel) const {
    const Claim& action = _isPremiumPassActive ? claimPremium : openSeasonPassPanel;
    if (action) action();
}

void SeasonRewardTierElementBase::UpdateState(int currentMedals, bool isPremiumPassActive) {
    _isPremiumPassActive = isPremiumPassActive;
    const MedalsBasedRewardContainer& tier = *_rewardContainer;
    // Each side gets its reward before its state, because SetState reads the _hasReward flag that
    // SetRewardData writes.
    _freeReward->SetRewardData(tier.FreeReward());
    _premiumReward->SetRewardData(tier.PremiumReward());
    _tierUnlocked = tier.WasUnlocked(currentMedals);
    _premiumReward->SetState(GetPremiumRewardState(_tierUnlocked, isPremiumPassActive, tier.IsPremiumRewardClaimed()));
    _freeReward->SetState(GetFreeRewardState(_tierUnlocked, tier.IsFreeRewardClaimed()));
    // The locked button leads to the pass offer, so it stops responding once the pass is active.
    if (_seasonPassLockedButton) _seasonPassLockedButton->SetInteractable(!isPremiumPassActive);
}

// Claimed counts as well as Unlocked, and empty sides are not left out. Since the free side is
// TierLocked only below the tier, this comes down to whether the tier was reached at the last
// UpdateState.
bool SeasonRewardTierElementBase::AnyRewardUnlocked() const {
    const auto reached = [](const SeasonRewardElementBase& side) {
        return side.CurrentState() == SeasonPassRewardState::Unlocked ||
               side.CurrentState() == SeasonPassRewardState::Claimed;
    };
    return reached(*_freeReward) || reached(*_premiumReward);
}

SeasonPassRewardState SeasonRewardTierElementBase::GetFreeRewardState(bool tierUnlocked, bool claimed) {
    if (!tierUnlocked) return SeasonPassRewardState::TierLocked;
    return claimed ? SeasonPassRewardState::Claimed : SeasonPassRewardState::Unlocked;
}

// The order of the tests sets which lock is shown: an unreached tier is TierLocked even with the
// pass, and a reached one without the pass is PremiumLocked. The claimed flag matters only when
// both conditions are met.
SeasonPassRewardState SeasonRewardTierElementBase::GetPremiumRewardState(bool tierUnlocked, bool premiumUnlocked,
                                                                         bool claimed) {
    if (!tierUnlocked) return SeasonPassRewardState::TierLocked;
    if (!premiumUnlocked) return SeasonPassRewardState::PremiumLocked;
    return claimed ? SeasonPassRewardState::Claimed : SeasonPassRewardState::Unlocked;
}

DESCRIBE(SeasonRewardTierElement) {
    type.Base<SeasonRewardTierElementBase>()
        .Field("unlockedSeparator", &SeasonRewardTierElement::_unlockedSeparator)
        .Field("unlockedRhomb", &SeasonRewardTierElement::_unlockedRhomb);
}

void SeasonRewardTierElement::UpdateState(int currentMedals, bool isPremiumPassActive) {
    // The base call comes first because it sets _tierUnlocked, which the lines after it read.
    SeasonRewardTierElementBase::UpdateState(currentMedals, isPremiumPassActive);
    ShowIfSet(_unlockedSeparator, _tierUnlocked);
    ShowIfSet(_unlockedRhomb, _tierUnlocked);
}

DESCRIBE(SeasonRewardTierElementMarrok) {
    type.Base<SeasonRewardTierElementBase>().Field("lockedTierElements",
                                                   &SeasonRewardTierElementMarrok::_lockedTierElements);
}

void SeasonRewardTierElementMarrok::UpdateState(int currentMedals, bool isPremiumPassActive) {
    SeasonRewardTierElementBase::UpdateState(currentMedals, isPremiumPassActive);
    // These elements mark a tier not yet reached, so they are switched the opposite way from the
    // separators of the plain row.
    for (const Ref<SceneObject>& locked : _lockedTierElements) ShowIfSet(locked, !_tierUnlocked);
}

DESCRIBE(SeasonRewardsPanel) {
    type.Base<Component>()
        .Field("seasonPassButton", &SeasonRewardsPanel::_seasonPassButton)
        .Field("spacing", &SeasonRewardsPanel::_spacing)
        .Field("separator", &SeasonRewardsPanel::_separator)
        .Field("separatorLabel", &SeasonRewardsPanel::_separatorLabel)
        .Field("unlockRewardsWithGemsButton", &SeasonRewardsPanel::_unlockRewardsWithGemsButton)
        .Field("rewardTiersParent", &SeasonRewardsPanel::_rewardTiersParent)
        .Field("rewardTierPrefab", &SeasonRewardsPanel::_rewardTierPrefab)
        .Field("scrollRect", &SeasonRewardsPanel::_scrollRect)
        .Field("snapToFirstUnlocked", &SeasonRewardsPanel::_snapToFirstUnlocked)
        .Field("snapYoffset", &SeasonRewardsPanel::_snapYoffset)
        .Field("hideSeasonPassButton", &SeasonRewardsPanel::_hideSeasonPassButton);
}

// The panel acts on no tap itself. It raises its own events, and whoever subscribed to them
// decides what happens.
void SeasonRewardsPanel::AddListeners() {
    if (_seasonPassButton) _disposables += _seasonPassButton->OnClick().Subscribe([this] { OpenSeasonPass(); });
    if (_unlockRewardsWithGemsButton)
        _disposables += _unlockRewardsWithGemsButton->OnClick().Subscribe([this] { UnlockWithGold(); });
}

void SeasonRewardsPanel::SetRewards(const SeasonLadder& rewards, int currentTier, int medals,
                                    bool isPremiumPassActive) {
    // Rebuilding the ladder keeps the place that the player scrolled to.
    RectTransform& content = _scrollRect->GetContent();
    // Read before the rows go back to the pool, and written back only after the new rows and the
    // separator are in place, since both steps change the content.
    const Vector2 scrolled = content.AnchoredPosition();
    _rewards.ReturnAllUnitsToPool();
    // Tier numbers start at 1 and follow the order in which the rows are bound: the first rung is
    // labelled 1, the second 2.
    int counter = 1;
    _rewards.SetModeElements(rewards, _rewardTierPrefab, _rewardTiersParent,
                             [&](const SeasonTierPtr& data, SeasonRewardTierElementBase& view) {
                                 UpdateReward(data, view, counter++, medals, isPremiumPassActive);
                             });
    UpdateSeparator(currentTier);
    content.SetAnchoredPosition(scrolled);
}

// Keeps the rows and their callbacks and changes only what they show. If the ladder itself is a
// different one, SetRewards is needed.
void SeasonRewardsPanel::UpdateRewards(int currentTier, int medals, bool isPremiumPassActive) {
    _rewards.ForeachViewElement([&](const SeasonTierPtr&, SeasonRewardTierElementBase& view) {
        view.UpdateState(medals, isPremiumPassActive);
    });
    UpdateSeparator(currentTier);
}

// The button is always made unresponsive while the pass is active, but hidden only when
// _hideSeasonPassButton is set.
void SeasonRewardsPanel::SetPremiumPassActive(bool active) {
    if (!_seasonPassButton) return;
    _seasonPassButton->SetInteractable(!active);
    if (_hideSeasonPassButton) _seasonPassButton->Node().SetActive(!active);
}

void SeasonRewardsPanel::SnapToReward() {
    if (_snapToFirstUnlocked) SnapToFirstUnlocked();
}

void SeasonRewardsPanel::UpdateReward(const SeasonTierPtr& data, SeasonRewardTierElementBase& rewardView, int tier,
                                      int medals, bool isPremiumPassActive) {
    // The claim callbacks capture this row's tier by value, so the panel's events name the right
    // tier whatever row was tapped.
    rewardView.SetReward(
        data, tier, medals, isPremiumPassActive, [this, data] { ClaimFreeReward(data); },
        [this, data] { ClaimPremiumReward(data); }, [this] { OpenSeasonPass(); });
}

int SeasonRewardsPanel::PriceOfTier(int tier) const {
    const std::vector<SeasonTierPtr> bound = _rewards.GetModels();
    // Tiers count from 1 and the vector from 0, so tier 3 reads bound[2]. Zero, negative numbers
    // and tiers past the end give a price of 0. std::ssize keeps the comparison signed.
    return tier >= 1 && tier <= std::ssize(bound) ? bound[tier - 1]->GetUnlockGoldPrice() : 0;
}

// With 30 tiers bound, tier 4 shows the separator with the price from bound[3] and puts it at
// sibling index 4. Tier 31 hides the separator and the unlock button, and the old price text stays
// on the hidden label.
void SeasonRewardsPanel::UpdateSeparator(int tier) {
    const bool remains = BoundTierCount() >= tier;
    ShowIfSet(_separator, remains);
    if (remains) _separatorLabel->SetText(GoldPrice(PriceOfTier(tier)));
    ShowIfSet(_unlockRewardsWithGemsButton, remains);
    ShowIfSet(_spacing, tier == 1);
    // A negative tier is no valid sibling index, so the separator then keeps its place.
    if (tier >= 0 && _separator) _separator->SetSiblingIndex(tier);
}

// Stops at the first row whose tier is reached, including one already claimed. If none is reached,
// the list stays where it is.
void SeasonRewardsPanel::SnapToFirstUnlocked() {
    for (const Ref<SeasonRewardTierElementBase>& view : _rewards.GetViews()) {
        if (view->AnyRewardUnlocked()) return SnapTo(*view->Node().GetComponent<RectTransform>());
    }
}

void SeasonRewardsPanel::SnapTo(const RectTransform& target) {
    _scrollRect->ScrollTo(target);
    // The offset is added to the position that ScrollTo has just left, so it must come second. A y
    // of 300 with an offset of -20 ends at 280.
    if (_snapYoffset == 0) return;
    RectTransform& content = _scrollRect->GetContent();
    content.SetAnchoredPosition(content.AnchoredPosition() + Vector2(0, static_cast<float>(_snapYoffset)));
}

void SeasonRewardsPanel::Update() {
    // The button rides along with the separator while the list scrolls.
    if (!_unlockRewardsWithGemsButton || !_separator || !_unlockRewardsWithGemsButton->IsActiveAndEnabled()) return;
    SceneObject& button = _unlockRewardsWithGemsButton->Node();
    const Vector3 position = button.Position();
    // Only y follows the separator. The comparison avoids writing the position in frames where
    // nothing moved.
    if (position.y != _separator->Position().y) button.SetPosition({position.x, _separator->Position().y, position.z});
}

DESCRIBE(SeasonRewardsPanelMarrok) {
    type.Base<SeasonRewardsPanel>()
        .Field("badge", &SeasonRewardsPanelMarrok::_badge)
        .Field("badgeLabel", &SeasonRewardsPanelMarrok::_badgeLabel)
        .Field("topOverlay", &SeasonRewardsPanelMarrok::_topOverlay)
        .Field("bottomOverlay", &SeasonRewardsPanelMarrok::_bottomOverlay);
}

void SeasonRewardsPanelMarrok::AddListeners() {
    SeasonRewardsPanel::AddListeners();
    // The system is looked up afresh in each handler, so no pointer to it is kept between events.
    const auto season = [] { return Systems::Get<SeasonPassSystem>(); };
    _disposables += EventsManager::AddListener<MedalsBasedRewardContainer::ContainerUpdatedGameEvent>(
        [this, season] { RefreshBadge(season()->Medals().Value(), season()->IsPremiumSeasonPassActive().Value()); });
    _disposables += EventsManager::AddListener<MedalsBasedRewardContainer::RewardClaimGameEvent>(
        [this, season] { RefreshBadge(season()->Medals().Value(), season()->IsPremiumSeasonPassActive().Value()); });
    // The two value subscriptions pass on the value they were given and read only the other one
    // from the system.
    _disposables += season()->Medals().Subscribe(
        [this, season](int medals) { RefreshBadge(medals, season()->IsPremiumSeasonPassActive().Value()); });
    _disposables += season()->IsPremiumSeasonPassActive().Subscribe(
        [this, season](bool premium) { RefreshBadge(season()->Medals().Value(), premium); });
}

void SeasonRewardsPanelMarrok::RefreshBadge(int medals, bool premium) {
    const std::shared_ptr<SeasonPassInstance> season = Systems::Get<SeasonPassSystem>()->CurrentInstance();
    // Without a running season the count is 0, which hides the badge.
    SetBadge(season ? season->CountAvailableRewards(medals, premium) : 0);
}

void SeasonRewardsPanelMarrok::SetBadge(int value) {
    ShowIfSet(_badge, value > 0);
    if (_badgeLabel) _badgeLabel->SetText(std::to_string(value));
}

// Replaces the base version and does not call it, so a change there has to be repeated here. With
// 30 tiers, tier 1 shows the separator, the spacing and both overlays but no unlock button. Tier 2
// shows the button and drops the spacing and bottom overlay. Tier 31 turns off the separator,
// button and top overlay as well.
void SeasonRewardsPanelMarrok::UpdateSeparator(int tier) {
    const int count = BoundTierCount();
    const bool remains = count >= tier;
    ShowIfSet(_separator, remains);
    if (remains)
        _separatorLabel->SetText(Localize::Text("season_add_level") + " <sprite name=\"gold\">" +
                                 std::to_string(PriceOfTier(tier)));
    ShowIfSet(_unlockRewardsWithGemsButton, remains && tier > 1);
    ShowIfSet(_spacing, tier == 1);
    ShowIfSet(_bottomOverlay, tier < 2);
    ShowIfSet(_topOverlay, remains);
    if (tier >= 0 && _separator) _separator->SetSiblingIndex(tier);
}

void SeasonRewardsPanelMarrok::SnapToFirstUnlocked() {
    // A changed season instance gets the long scroll down the ladder and skips the snap to a row.
    if (Systems::Get<SeasonPassSystem>()->InstanceChanged()) return StartFirstTimeScroll();
    const std::vector<Ref<SeasonRewardTierElementBase>> views = _rewards.GetViews();
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (views[i]->AnyRewardUnlocked()) continue;
        // The loop has stopped at the first unreached row, so the target is the row before it, the
        // last one reached: with rows 0 to 3 reached, i is 4 and the target is row 3. If even row
        // 0 is unreached, it is the target itself, as i - 1 would wrap round. If all rows are
        // reached, nothing scrolls.
        const SeasonRewardTierElementBase& target = *views[i == 0 ? 0 : i - 1];
        return SnapTo(*target.Node().GetComponent<RectTransform>());
    }
}

// Leaves out the _snapYoffset that the base adds.
void SeasonRewardsPanelMarrok::SnapTo(const RectTransform& target) { _scrollRect->ScrollTo(target); }

void SeasonRewardsPanelMarrok::StartFirstTimeScroll() {
    // Ends any scroll still running. It has to precede SetVertical(false), because stopping turns
    // vertical scrolling back on.
    StopFirstTimeScroll();
    Engine::Get<CanvasSystem>().Settle();
    _scrollRect->SetVertical(false);
    _holding = true;
    _holdTimer = HoldAtTopSeconds;
}

void SeasonRewardsPanelMarrok::StopFirstTimeScroll() {
    _firstTimeScroll.Kill();
    _firstTimeScroll = {};
    // Vertical scrolling is given back here directly and does not wait for the tween's OnComplete,
    // which covers a stop during the hold, when no tween exists yet.
    if (_scrollRect) _scrollRect->SetVertical(true);
    _holding = false;
}

void SeasonRewardsPanelMarrok::Update() {
    SeasonRewardsPanel::Update();
    if (!_holding) return;
    // While the timer runs, the list is pinned to the top each frame. The frame that brings the
    // timer to zero or below still holds, and the tween starts in the next Update.
    if (_holdTimer > 0) {
        _scrollRect->SetVerticalNormalizedPosition(1);
        _holdTimer -= Time::DeltaTime();
        return;
    }
    // Cleared before the tween starts, so later frames return early and do not start another.
    _holding = false;
    _firstTimeScroll = ObjectTweens::ScrollVertically(*_scrollRect, 0, ScrollDownSeconds)
                           .SetEase(Ease::InOutCubic)
                           .OnComplete([scroll = _scrollRect] {
                               if (scroll) scroll->SetVertical(true);
                           });
}

// Closing the panel in the middle of the hold or the tween would otherwise leave vertical
// scrolling switched off the next time it is shown.
void SeasonRewardsPanelMarrok::OnDisable() { StopFirstTimeScroll(); }
