#pragma once

#include <functional>

#include "engine/core/tween/Tween.h"
#include "events/season/MedalsBasedRewardContainer.h"
#include "ui/widgets/ModelBindedList.h"
#include "windows/season/SeasonRewardElements.h"

class Button;
class RectTransform;
class ScrollView;
class Text;

// One rung of the season's ladder: its number, its free reward and its premium one.
class SeasonRewardTierElementBase : public Component {
    REFLECTED(SeasonRewardTierElementBase);

    using Claim = std::function<void()>;

    virtual void Dispose() { _disposables.Clear(); }
    virtual void SetReward(const SeasonTierPtr& rewardContainer, int tier, int currentMedals, bool isPremiumPassActive,
                           Claim claimFree, Claim claimPremium, Claim openSeasonPassPanel);
    virtual void UpdateState(int currentMedals, bool isPremiumPassActive);

    // The tier has been reached.
    bool AnyRewardUnlocked() const;
    static SeasonPassRewardState GetFreeRewardState(bool tierUnlocked, bool claimed);
    static SeasonPassRewardState GetPremiumRewardState(bool tierUnlocked, bool premiumUnlocked, bool claimed);

    SeasonRewardElementBase& FreeReward() const { return *_freeReward; }
    SeasonRewardElementBase& PremiumReward() const { return *_premiumReward; }

protected:
    // Without the premium pass a tap on the premium side asks for it.
    void ClaimPremium(const Claim& claimPremium, const Claim& openSeasonPassPanel) const;

    Ref<SeasonRewardElementBase> _freeReward, _premiumReward;
    Ref<Text> _tierLabel;
    // Over the premium side of some skins: without the pass it offers the pass.
    Ref<Button> _seasonPassLockedButton;
    SeasonTierPtr _rewardContainer;
    bool _isPremiumPassActive = false;
    bool _tierUnlocked = false;
    DisposableGroup _disposables;
};

class SeasonRewardTierElement : public SeasonRewardTierElementBase {
    REFLECTED(SeasonRewardTierElement);

    void UpdateState(int currentMedals, bool isPremiumPassActive) override;

private:
    Ref<SceneObject> _unlockedSeparator;
    Ref<Image> _unlockedRhomb;
};

class SeasonRewardTierElementMarrok : public SeasonRewardTierElementBase {
    REFLECTED(SeasonRewardTierElementMarrok);

    void UpdateState(int currentMedals, bool isPremiumPassActive) override;

private:
    std::vector<Ref<SceneObject>> _lockedTierElements;
};

// The rewards tab: the ladder, with a marker after the last tier reached that sells the next one for gold.
class SeasonRewardsPanel : public Component {
    REFLECTED(SeasonRewardsPanel);

    virtual void AddListeners();
    void RemoveListeners() { _disposables.Clear(); }
    // `currentTier` counts from 1, and is one past the ladder once all is reached.
    void SetRewards(const SeasonLadder& rewards, int currentTier, int medals, bool isPremiumPassActive);
    void UpdateRewards(int currentTier, int medals, bool isPremiumPassActive);
    void SetPremiumPassActive(bool active);
    void SnapToReward();
    // Its own frames only keep the next tier's offer beside its marker as the ladder scrolls: they rest while the
    // window is closed.
    bool OnlyShows() const override { return true; }

    Event<> OpenSeasonPass;
    Event<> UnlockWithGold;
    Event<SeasonTierPtr> ClaimFreeReward;
    Event<SeasonTierPtr> ClaimPremiumReward;

    const ModelBindedList<SeasonTierPtr, SeasonRewardTierElementBase>& Tiers() const { return _rewards; }

protected:
    virtual void UpdateSeparator(int tier);
    virtual void SnapToFirstUnlocked();
    virtual void SnapTo(const RectTransform& target);
    // The price of the tier at that place in the list, counted from 1.
    int PriceOfTier(int tier) const;
    int BoundTierCount() const { return static_cast<int>(_rewards.GetModels().size()); }
    void Update() override;

    Ref<Button> _seasonPassButton;
    Ref<SceneObject> _spacing;
    Ref<SceneObject> _separator;
    Ref<Text> _separatorLabel;
    Ref<Button> _unlockRewardsWithGemsButton;
    Ref<SceneObject> _rewardTiersParent;
    Template<SeasonRewardTierElementBase> _rewardTierPrefab;
    Ref<ScrollView> _scrollRect;
    bool _snapToFirstUnlocked = true;
    int _snapYoffset = 0;
    bool _hideSeasonPassButton = false;

    ModelBindedList<SeasonTierPtr, SeasonRewardTierElementBase> _rewards;
    DisposableGroup _disposables;

private:
    void UpdateReward(const SeasonTierPtr& data, SeasonRewardTierElementBase& rewardView, int tier, int medals,
                      bool isPremiumPassActive);
};

// Centres the tier it snaps to, counts what can be claimed, and on the first look at a new season runs down the whole
// ladder once.
class SeasonRewardsPanelMarrok : public SeasonRewardsPanel {
    REFLECTED(SeasonRewardsPanelMarrok);

    void AddListeners() override;

protected:
    void UpdateSeparator(int tier) override;
    void SnapToFirstUnlocked() override;
    void SnapTo(const RectTransform& target) override;
    void Update() override;
    void OnDisable() override;

private:
    void SetBadge(int value);
    void RefreshBadge(int medals, bool premium);
    void StartFirstTimeScroll();
    void StopFirstTimeScroll();

    static constexpr float HoldAtTopSeconds = 0.3f;
    static constexpr float ScrollDownSeconds = 5;

    Ref<SceneObject> _badge;
    Ref<Text> _badgeLabel;
    Ref<SceneObject> _topOverlay, _bottomOverlay;
    // The first-time scroll: a hold at the top, then the run down.
    bool _holding = false;
    float _holdTimer = 0;
    Tween _firstTimeScroll;
};
