#pragma once

#include <optional>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Content.h"
#include "engine/core/async/Task.h"
#include "engine/core/rx/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "rewards/ClaimRewardVisualsData.h"
#include "rewards/IRewardDisplayData.h"
#include "rewards/chests/GatchaAnimationModel.h"

class AnimationPlayer;
class Button;
class ChestRewardAnimation;
class ChestSummaryElementBase;
class EventRankUpPanel;
class GridLayout;
class Image;
class LocalizedLabel;
class ObjectDetails;
class ObjectivePanel;
class RectTransform;
class RewardVisualsComponentBase;
class Text;

enum class ChestPopupAnimationState { RewardIdle = 4, Summary = 6 };

// The dialog that shows what the player has just been given. A chest drops and opens on a tap, its cards come out one
// by one and line up, and the last tap sends them flying to the counters. It grants nothing but a doubling.
class ChestAnimation : public Component {
    REFLECTED(ChestAnimation);

    using Handler = std::function<void(ChestAnimation&)>;

    // With neither look there is no chest. The dialog is pooled, and waits for Animate.
    static Ref<ChestAnimation> CreateChestAnimationInstance(RewardDisplayList rewards,
                                                            std::optional<GatchaAnimationModel> animationModel,
                                                            std::optional<GatchaAnimationSprite> animationSprite,
                                                            ChestAnimationData data, Handler onDisposed,
                                                            bool enableDoubleRewards);
    // Raised when a card has come out and waits, and when the summary starts.
    static Event<ChestPopupAnimationState>& AnimationStateChanged();

    virtual void Animate();
    // Claims, at whatever point the dialog is; only the first call counts.
    void OnDispose();
    // Ends it at once.
    virtual void Dispose();
    static void RestoreCanvases();
    // Its backdrop hides the club and any window under it: from the chest's drop until the cards fly to the counters.
    bool CoversTheScreen() const;

    // Raised at the claim, and then forgotten.
    Event<ChestAnimation&> onPreDisposed;

protected:
    std::size_t RewardCount() const { return _run.rewards.size(); }

private:
    // What one showing is about, and how far it has come.
    struct Run {
        RewardDisplayList rewards;
        std::optional<GatchaAnimationModel> model;
        std::optional<GatchaAnimationSprite> sprite;
        ChestAnimationData data;
        Handler onDisposed;
        bool enableDoubleRewards = false;

        bool rewardsDoubled = false;
        bool summaryFilled = false;
        bool canShowDetails = false;
        bool claimed = false;
        bool tapped = false;
    };

    void Awake() override;
    void Update() override;

    bool HasChest() const { return _run.model || _run.sprite; }
    bool HasSummary() const { return HasChest() && RewardCount() > 1; }
    std::span<const Ref<ChestSummaryElementBase>> UsedSlots() const;
    void DressChest();
    void ShowPanels();

    // The steps. Starting a sequence ends the one before; a failure in one ends the dialog.
    void Begin(Task<> (ChestAnimation::*sequence)());
    Task<> Supervise(Task<> sequence);
    Task<> Present();
    Task<> OpenChest();
    Task<> ShowCard(std::size_t index);
    Task<> ShowSummary();
    Task<> FlyRewards();
    void FillSummary();
    void CentreSummary();

    // A tap jumps to the clip's end, and cuts its sound off.
    Task<> PlayClip(Asset<AnimationClip> clip, std::string sound = {});
    Task<> NextTap();
    void Pose(const Asset<AnimationClip>& clip);

    void OfferDoubling(float height);
    void HideCaptions();
    void TryToDouble();
    void OpenDetails(const std::shared_ptr<IRewardDisplayData>& reward);

    Ref<AnimationPlayer> _player;
    Asset<AnimationClip> _chestDropAnimation, _chestOpenAnimation, _chestCardInAnimation, _chestCardInAnimationLoopable,
        _chestCardOutAnimation, _summaryAnimation, _rewardEndChestAnimation, _rewardFadeOutChestAnimation,
        _rewardFadeOutSingleAnimation;
    std::string _chestAppearSound = "chest_appear";
    std::string _chestClickItemSound = "chest_click";
    std::string _chestOpenSound = "chest_open";
    std::string _chestShowItemSound = "chest_show_item";
    // For a card that is better than common, if set.
    std::string _rareItemSound;

    // As sprites, the first two bodies are the closed and the open chest.
    bool _using3DModels = true;
    std::vector<Ref<SceneObject>> _chestLids, _chestBodies;
    Ref<SceneObject> _particles;
    Ref<Image> _fadeBg;
    Sprite _singleRewardFadeBg, _chestRewardFadeBg;

    Ref<Button> _skipButton;
    // Its object also has a summary element, which fades it.
    Ref<RewardVisualsComponentBase> _chestElementVisuals;
    std::vector<Ref<ChestSummaryElementBase>> _summarySlots;
    Ref<SceneObject> _singleItemNameContainer;
    Ref<Text> _singleItemNameText;
    Ref<ChestRewardAnimation> _chestRewardAnimation;

    Ref<SceneObject> _genericPanel;
    Ref<LocalizedLabel> _description;
    Ref<ObjectivePanel> _objectivePanel;
    Ref<EventRankUpPanel> _rankUpPanel;
    Ref<ObjectDetails> _managerDetailsWindow;

    Ref<SceneObject> _doubleRewardPanel;
    Ref<RectTransform> _doubleRewardButtonsContainer;
    Ref<Button> _claimX1Button, _claimX2Button;
    float _singleItemYPosition = 0;
    float _multipleItemsYPosition = 0;

    Template<ChestAnimation> _chestAnimationPrefab;
    Run _run;
    CancellationSource _sequence;
    DisposableGroup _disposables;
};

// The club's dialog, in which a lone reward stands larger and in a light of its own.
class LurvanChestAnimation : public ChestAnimation {
    REFLECTED(LurvanChestAnimation);

    void Animate() override;

private:
    Ref<SceneObject> _singleItemGlow;
    Ref<SceneObject> _cardContent;
    Vector3 _singleItemScale{1};
    Vector3 _singleItemPosition;
    Ref<GridLayout> _summaryGrid;
    // For 1, 2, 3... rewards; the last goes on. More than three are scaled down to fit.
    std::vector<int> _summaryColumns;
};
