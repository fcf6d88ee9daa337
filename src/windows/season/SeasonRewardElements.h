#pragma once

#include <memory>

#include "engine/scene/Component.h"

class Button;
class Image;
class InfoButton;
class Reward;
class Text;

// One side of a tier, free or premium: the reward's picture and the panels of its state.
class SeasonRewardElementBase : public Component {
    REFLECTED(SeasonRewardElementBase);

    enum class SeasonPassRewardState { PremiumLocked = 0, Unlocked = 1, Claimed = 2, TierLocked = 3 };

    // An empty side shows nothing; its tier element hides it.
    virtual void SetRewardData(const std::shared_ptr<Reward>& reward);
    virtual void SetState(SeasonPassRewardState state) { _currentState = state; }
    SeasonPassRewardState CurrentState() const { return _currentState; }
    bool HasReward() const { return _hasReward; }

    // Set by the tier element; a tap on the claim button calls it.
    std::function<void()> ClaimReward;

protected:
    void OnEnable() override;
    void OnDisable() override { _claimClick.Dispose(); }
    void SetObservables() { _disposables.Clear(); }
    // The info button tells what a chest holds; any other reward hides it.
    void ShowInfoFor(const std::shared_ptr<Reward>& reward, bool shown);

    Ref<Image> _rewardIcon;
    Ref<InfoButton> _infoButton;
    Ref<Button> _claimButton;
    SeasonPassRewardState _currentState = SeasonPassRewardState::TierLocked;
    bool _hasReward = false;
    Subscription _claimClick;
    DisposableGroup _disposables;
};

using SeasonPassRewardState = SeasonRewardElementBase::SeasonPassRewardState;

// The plain look: a name, a quantity and a panel for each state.
class SeasonRewardElement : public SeasonRewardElementBase {
    REFLECTED(SeasonRewardElement);

    void SetRewardData(const std::shared_ptr<Reward>& reward) override;
    void SetState(SeasonPassRewardState state) override;

private:
    Ref<SceneObject> _rewardDescriptionPanel;
    Ref<Text> _rewardQuantity, _rewardName;
    Ref<SceneObject> _claimTextPanel, _tierLockPanel, _lockPanel, _claimedPanel;
    Ref<Image> _unlockedBackground;
    std::vector<Ref<Image>> _lockedMaskIcons;
    // Colour the name instead of the quantity.
    bool _switchColoring = false;
    bool _hideTextAfterClaim = false;
};

// Draws manager cards as cards.
class SeasonRewardElementMarrok : public SeasonRewardElementBase {
    REFLECTED(SeasonRewardElementMarrok);

    void SetRewardData(const std::shared_ptr<Reward>& reward) override;
    void SetState(SeasonPassRewardState state) override;

private:
    Ref<Text> _rewardQuantity;
    std::vector<Ref<SceneObject>> _claimedPanels;
    Ref<SceneObject> _lockPanel, _cardInfoContainer;
    Ref<Image> _cardIcon, _cardBorder, _typeIcon, _bonusIcon;
    Ref<Text> _cardsQuantity;
};

// The club's: cards with the stage they work on, and the short time warps a little bigger.
class LurvanSeasonRewardElement : public SeasonRewardElementBase {
    REFLECTED(LurvanSeasonRewardElement);

    void SetRewardData(const std::shared_ptr<Reward>& reward) override;
    void SetState(SeasonPassRewardState state) override;

private:
    Ref<SceneObject> _rewardContent;
    Ref<Text> _rewardQuantity;
    std::vector<Ref<SceneObject>> _claimedPanels;
    Ref<SceneObject> _lockPanel, _cardContent;
    Ref<Image> _cardIcon, _typeIcon, _bonusIcon, _factoryIcon;
    Ref<Text> _cardsQuantity;
};
