#pragma once

#include <memory>
#include <vector>

#include "engine/core/rx/Event.h"
#include "engine/core/tween/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class Button;
class CanvasGroup;
class Image;
class ManagerFace;
class ManagerViewData;
class RectTransform;
class Text;

struct RankUpAnimationData {
    // The new rank.
    int Rank = 0;
    // Those it brings that the player has not hired.
    std::vector<std::shared_ptr<ManagerViewData>> UnlockedManagers;
    // Of the stage that it brings; empty when it brings none.
    Sprite Avatar;
    Sprite Background;
    std::string StageName;
    int MaxRank = 0;
};

// The show of a new rank, in three acts: the badge, the new stage, the new managers. A tap finishes the act that is
// playing; one after the last ends the show.
class LurvanRankUpAnimation : public Component {
    REFLECTED(LurvanRankUpAnimation);

    void Play(const RankUpAnimationData& data);

    Event<> AnimationFinished;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetScene(const RankUpAnimationData& data);
    void InitCards(const std::vector<std::shared_ptr<ManagerViewData>>& managerCards);
    Tween BadgeAct(int newRank);
    Tween StageAct(bool hasStage);
    Tween ManagersAct(std::size_t managerCount);
    void Skip();

    Ref<RectTransform> _rankPanel;
    Ref<SceneObject> _rankBadge, _rankRibbon, _rankGlow;
    Ref<Text> _rankLabel;

    Ref<CanvasGroup> _unlockedHarvestPanel;
    // What springs up in that panel: the dancer.
    Ref<SceneObject> _newPlant;
    Ref<Image> _unlockedDancerAvatar, _biomBackground;
    Ref<Text> _stageName;

    Ref<CanvasGroup> _unlockedCardsPanel;
    // Each lies in a slot of its own.
    std::vector<Ref<ManagerFace>> _cards;
    Ref<SceneObject> _extraCardsParent;
    Ref<Text> _extraCardsIndicator;
    Ref<Button> _skipButton;

    Vector2 _rankPanelInitialPosition;
    Tween _badgeAnimation, _plantAnimation, _managersAnimation;
    Subscription _skips;
};
