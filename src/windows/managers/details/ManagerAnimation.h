#pragma once

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/rx/Event.h"
#include "ui/animation/AnimationSystem.h"
#include "windows/managers/ManagerViewData.h"

class Button;
class Text;

struct ManagerAnimationData {
    // As they are after the promotion.
    ManagerViewDataPtr Manager;
    std::string PreviousBonus;
    std::string NewBonus;
};

// Celebrates a promotion over the whole screen. The ManagerFace on its object draws the manager; the back key is a tap.
class ManagerAnimationBase : public Component {
    REFLECTED(ManagerAnimationBase);

    virtual void Play(const ManagerAnimationData& data);

    Event<> AnimationFinished;

protected:
    virtual void Skip() { AnimationFinished(); }

private:
    void Awake() override;
    void Update() override;

    Ref<Button> _skipButton;
    std::string _sound;
};

// Plays a clip, with the old and the new bonus side by side. The first tap ends the clip, the next closes.
class ManagerAnimation : public ManagerAnimationBase {
    REFLECTED(ManagerAnimation);

    void Play(const ManagerAnimationData& data) override;

private:
    void Skip() override;

    Ref<Text> _previousBonusLabel;
    Ref<Text> _newBonusLabel;
    Asset<AnimationClip> _managerAnimation;
    Ref<AnimationState> _state;
};

// The old bonus shrinks away and the new one springs out. Any tap closes.
class LurvanManagerAnimation : public ManagerAnimationBase {
    REFLECTED(LurvanManagerAnimation);

    void Play(const ManagerAnimationData& data) override;

private:
    Ref<Text> _bonusLabel;
    Color _nextBonusLabelColor;
    Subscription _swap;
};

// A promotion's turn in the animation queue.
class ManagerAnimationCommand : public IAnimation {
public:
    ManagerAnimationCommand(const ManagerConfig& config, int previousLevel, int newLevel);

    void Animate(std::function<void()> animationEndedCallback) override;
    bool ShowInterstitialWhenFinished() const override { return false; }
    void Dispose() override;

private:
    ManagerAnimationData _data;
    Ref<ManagerAnimationBase> _popup;
    Subscription _finished;
};
