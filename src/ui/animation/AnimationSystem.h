#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "engine/core/async/Cancellation.h"
#include "engine/core/async/Task.h"
#include "framework/events/GameEvent.h"
#include "framework/systems/GameSystem.h"

// A full-screen celebration: a chest opening, a manager's new level, a new rank.
class IAnimation {
public:
    virtual ~IAnimation() = default;
    // Calls back once, when it has ended and cleaned up after itself.
    virtual void Animate(std::function<void()> animationEndedCallback) = 0;
    virtual bool ShowInterstitialWhenFinished() const = 0;
    // Releases what it has built.
    virtual void Dispose() = 0;
};

// Sent with State true before every animation, and with State false after the last of a run.
struct ChestAnimationGameEvent : GameEvent {
    explicit ChestAnimationGameEvent(bool state, bool shouldShowInterstitial = false)
        : ShouldShowInterstitial(shouldShowInterstitial), State(state) {}

    bool ShouldShowInterstitial;
    bool State;
};

// With State false: the animation no longer covers the screen, although it has not ended yet.
struct CanvasStateAnimationGameEvent : GameEvent {
    explicit CanvasStateAnimationGameEvent(bool state) : State(state) {}

    bool State;
};

// Plays animations one after another, so that they never overlap. One that fails to start counts as ended.
class AnimationSystem : public GameSystem {
    REFLECTED(AnimationSystem);

    // Ends when the queue has run dry, and without an error when the token is cancelled.
    static Task<> WaitForAnimationsToEnd(CancellationToken token = {});

    void Animate(std::shared_ptr<IAnimation> animation);
    IAnimation* CurrentAnimation() const { return _current.get(); }
    bool IsPlayingChestAnimation() const { return _current != nullptr; }

    void RemoveSystem() override;

private:
    void Play(std::shared_ptr<IAnimation> animation);
    void OnAnimationEnded(const std::shared_ptr<IAnimation>& ended);

    std::shared_ptr<IAnimation> _current;
    std::deque<std::shared_ptr<IAnimation>> _queue;
};
