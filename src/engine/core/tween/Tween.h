#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/rx/Observable.h"
#include "engine/core/tween/Ease.h"

class Curve;
class TweenState;
template <class T>
class Task;

enum class LoopType {
    Restart,
    // Every other run goes backwards.
    Yoyo,
    // Each run starts where the last one ended. Not for sequences.
    Incremental,
};

// A copyable handle to an animation that plays by itself, from the next Animation phase, until it completes, is killed
// or its owner dies. Dropping the handle does not stop it; calls on an empty or dead one do nothing.
class Tween {
public:
    static constexpr int Forever = -1;

    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    // Settings; make them before it plays or joins a sequence. Values ease OutQuad by default, sequences not at all.
    Tween SetEase(Ease ease) const;
    Tween SetEase(const Curve& curve) const;
    Tween SetDelay(float seconds) const;
    // `count` is the number of runs in all, or Forever.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Real ignores the time scale.
    Tween SetTimeKind(TimeKind time) const;
    // With false it stays after completing, to be restarted.
    Tween SetAutoKill(bool autoKill) const;
    // What Tweens::Kill finds it by, in place of its owner. It dies with the target too.
    Tween SetTarget(const Object& target) const;
    // Makes it die with this object too: for callbacks that capture something other than the owner.
    Tween LinkTo(const Object& object) const;

    // Each replaces the earlier callback of its kind. None is called once an owner is gone.
    Tween OnStart(SharedFunction<void()> callback) const;
    Tween OnUpdate(SharedFunction<void()> callback) const;
    Tween OnLoop(SharedFunction<void()> callback) const;
    Tween OnComplete(SharedFunction<void()> callback) const;
    Tween OnKill(SharedFunction<void()> callback) const;

    // Control
    Tween Play() const;
    Tween Pause() const;
    // While hidden its time runs on, but it shows nothing and calls nobody; shown again, it shows at once where its
    // time has come to, as if it had been shown all along. For what only shows something, while nobody can see it.
    Tween SetHidden(bool hidden) const;
    // Go back to the values it first started from; Restart plays again and Rewind pauses.
    Tween Restart() const;
    Tween Rewind() const;
    // Jumps to the end, with the callbacks on the way. An endless one has none and is left alone.
    void Complete() const;
    void Kill(bool complete = false) const;
    // Kills it with the subscription.
    Subscription AsSubscription() const;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // With all loops, without the delay.
    float Duration() const;

    // What `co_await tween` waits for: it succeeds on completion or a kill, and is cancelled if an owner dies.
    Task<void> GetTask() const;

private:
    friend class TweenSequence;

    std::shared_ptr<TweenState> _state;
};

// A tween made of others, laid out in time. From the moment it takes them, it alone plays them.
// The settings return a plain Tween, so in a chain they come last.
class TweenSequence : public Tween {
public:
    using Tween::Tween;

    // After everything so far.
    TweenSequence Append(const Tween& tween) const;
    TweenSequence AppendInterval(float seconds) const;
    TweenSequence AppendCallback(SharedFunction<void()> callback) const;
    // Together with what was appended last.
    TweenSequence Join(const Tween& tween) const;
    // At a time from the sequence's start.
    TweenSequence Insert(float at, const Tween& tween) const;
    TweenSequence InsertCallback(float at, SharedFunction<void()> callback) const;

private:
    bool Takes(const Tween& tween) const;
};

// Ways to make and find tweens. For scene objects see ObjectTweens.h.
namespace Tweens {

// Calls `apply` with the eased progress, which may overshoot 0 and 1.
Tween Progress(const Object& owner, float seconds, SharedFunction<void(float)> apply);
TweenSequence Sequence(const Object& owner);
Tween DelayedCall(const Object& owner, float seconds, SharedFunction<void()> callback);

// Kills the tweens whose target (by default the owner) is this object, those inside sequences too.
void Kill(const Object& target, bool complete = false);
void Complete(const Object& target);
bool IsTweening(const Object& target);

// A stream of eased progress that completes after its 1, and plays anew for each subscriber while that listens.
Observable<float> Stream(float seconds, Ease ease = Ease::Linear, TimeKind time = TimeKind::Game);

// For numbers, vectors, colours and rotations. The ends are exact.
template <class T>
T Blend(const T& from, const T& to, float t) {
    if (t == 1) return to;
    if constexpr (std::is_same_v<T, int>) {
        return Math::RoundToInt(Blend<double>(from, to, t));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<T>(from + (to - from) * t);
    } else {
        return Math::LerpUnclamped(from, to, t);
    }
}

template <class T, class Setter>
Tween Value(const Object& owner, T from, std::type_identity_t<T> to, float seconds, Setter set) {
    return Progress(owner, seconds, [from, to, set = std::move(set)](float t) mutable { set(Blend(from, to, t)); });
}

// Starts from what `get` returns when the tween starts, which in a sequence is when its turn comes.
template <class Getter, class Setter, class T = std::remove_cvref_t<std::invoke_result_t<Getter&>>>
Tween To(const Object& owner, Getter get, Setter set, std::type_identity_t<T> to, float seconds) {
    return Progress(owner, seconds, [get, set, to, from = T(), started = false](float t) mutable {
        if (!std::exchange(started, true)) from = get();
        set(Blend(from, to, t));
    });
}

template <class T>
Observable<T> Stream(T from, std::type_identity_t<T> to, float seconds, Ease ease = Ease::Linear) {
    return Stream(seconds, ease).Select([from, to](float t) { return Blend(from, to, t); });
}

}  // namespace Tweens
