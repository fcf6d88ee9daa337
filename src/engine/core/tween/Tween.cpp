/*
 * Implements the tween handles and the player that drives them. Launch makes a shared state, ties
 * it to its owner if there is one and adds it to the engine's player, whose Step advances it in
 * the Animation phase and drops it once it is no longer active. The handles only point to that
 * state, so settings made through one copy count for all of them, and those chained on right after
 * Launch are in place before the first step.
 */
#include "engine/core/tween/Tween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/tween/TweenState.h"

namespace {

using SharedState = std::shared_ptr<TweenState>;

// Holds every live tween of the engine, those inside sequences too, and plays them.
class TweenPlayer {
public:
    ~TweenPlayer() {
        // Two passes, so that all tweens are orphaned before the first one is retired.
        for (const SharedState& tween : _tweens) tween->Orphan();
        for (const SharedState& tween : _tweens) tween->Retire();
    }

    void Add(SharedState tween) { _tweens.push_back(std::move(tween)); }

    std::vector<SharedState> WithTarget(const Object& target) const {
        const std::uint64_t id = target.GetLife().Id();
        std::vector<SharedState> found;
        for (const SharedState& tween : _tweens) {
            // Step empties slots while it retires tweens, so a search made meanwhile can meet
            // null.
            if (tween && tween->settings.targetId == id && tween->IsActive()) found.push_back(tween);
        }
        return found;
    }

private:
    // By index, and only those that are here now: callbacks and awaiters add more.
    void Step() {
        const std::size_t count = _tweens.size();
        // The clocks moved before the frame began and stand still while it runs.
        const double gameDelta = Time::DeltaTime();
        const double realDelta = Time::UnscaledDeltaTime();
        for (std::size_t i = 0; i < count; ++i) {
            TweenState& tween = *_tweens[i];
            tween.Step(tween.settings.time == TimeKind::Game ? gameDelta : realDelta);
        }
        // Retiring waits until all have stepped. The slot is emptied first and the temporary keeps
        // the tween, so whatever Retire sets off finds no half-retired entry and may add to the
        // list. Tweens beyond count stay for the next frame.
        for (std::size_t i = 0; i < count; ++i) {
            if (!_tweens[i]->IsActive()) std::exchange(_tweens[i], nullptr)->Retire();
        }
        std::erase(_tweens, nullptr);
    }

    std::vector<SharedState> _tweens;
    // Declared after the list, so the hook is made last and released first, and Step never runs
    // without the list.
    Subscription _hook = Engine::OnFrame(FramePhase::Animation, [this] { Step(); });
};

SharedState Launch(const Object* owner, float seconds, SharedFunction<void(float)> apply) {
    const auto state = std::make_shared<TweenState>(seconds, std::move(apply));
    if (owner) Tween(state).SetTarget(*owner);
    Engine::Get<TweenPlayer>().Add(state);
    return state;
}

// A piece of a sequence that changes nothing.
SharedState Filler(float seconds, SharedFunction<void()> onComplete = {}) {
    const auto state = Launch(nullptr, seconds, {});
    state->settings.onComplete = std::move(onComplete);
    return state;
}

std::vector<SharedState> TweensOf(const Object& target) {
    const auto* player = Engine::Find<TweenPlayer>();
    return player ? player->WithTarget(target) : std::vector<SharedState>();
}

// Writes one setting through a member pointer. An empty or dead handle is left as it is, yet still
// comes back for chaining.
template <class Field, class Value>
Tween Set(const SharedState& state, Field TweenState::Settings::* field, Value value) {
    if (state && state->IsActive()) state->settings.*field = std::move(value);
    return Tween(state);
}

using Settings = TweenState::Settings;

}  // namespace

// Also puts back a default curve, so that one set earlier does not stay beside the new ease.
// Setting a curve leaves the ease alone.
Tween Tween::SetEase(Ease ease) const { return Set(_state, &Settings::ease, ease).SetEase(Curve()); }
Tween Tween::SetEase(const Curve& curve) const { return Set(_state, &Settings::curve, curve); }
Tween Tween::SetDelay(float seconds) const { return Set(_state, &Settings::delay, std::max(seconds, 0.0f)); }
Tween Tween::SetTimeKind(TimeKind time) const { return Set(_state, &Settings::time, time); }
Tween Tween::SetAutoKill(bool autoKill) const { return Set(_state, &Settings::autoKill, autoKill); }

Tween Tween::SetLoops(int count, LoopType type) const {
    Set(_state, &Settings::loopType, type);
    // A count of 0 becomes 1; negative ones, such as Forever, pass unchanged.
    return Set(_state, &Settings::loops, count == 0 ? 1 : count);
}

Tween Tween::SetTarget(const Object& target) const {
    // Replaces the target but only adds an owner: after a second SetTarget the tween still dies
    // with the first target too.
    return Set(_state, &Settings::targetId, target.GetLife().Id()).LinkTo(target);
}

Tween Tween::LinkTo(const Object& object) const {
    if (IsActive()) _state->settings.owners.push_back(object.GetLife());
    return *this;
}

Tween Tween::OnStart(SharedFunction<void()> callback) const { return Set(_state, &Settings::onStart, callback); }
Tween Tween::OnUpdate(SharedFunction<void()> callback) const { return Set(_state, &Settings::onUpdate, callback); }
Tween Tween::OnLoop(SharedFunction<void()> callback) const { return Set(_state, &Settings::onLoop, callback); }
Tween Tween::OnComplete(SharedFunction<void()> callback) const { return Set(_state, &Settings::onComplete, callback); }
Tween Tween::OnKill(SharedFunction<void()> callback) const { return Set(_state, &Settings::onKill, callback); }

Tween Tween::Play() const { return Set(_state, &Settings::paused, false); }
Tween Tween::Pause() const { return Set(_state, &Settings::paused, true); }
Tween Tween::Restart() const { return Rewind().Play(); }

Tween Tween::SetHidden(bool hidden) const {
    if (_state) _state->SetHidden(hidden);
    return *this;
}

// These work on a copy of the handle, which a callback may overwrite or destroy.
Tween Tween::Rewind() const {
    const Tween self = Pause();
    if (self._state) self._state->Rewind();
    return self;
}

void Tween::Complete() const {
    if (const auto state = _state) state->Complete();
}

void Tween::Kill(bool complete) const {
    const auto state = _state;
    if (!state) return;
    if (complete) state->Complete();
    state->Kill();
}

Subscription Tween::AsSubscription() const {
    // The captured handle shares the state, so the tween can be killed after this handle is gone.
    // It is killed without completing.
    return Subscription([self = *this] { self.Kill(); });
}

bool Tween::IsActive() const { return _state && _state->IsActive(); }
// A tween kept after completing is still active, so completion is tested on its own.
bool Tween::IsPlaying() const { return IsActive() && !_state->settings.paused && !IsComplete(); }
bool Tween::IsComplete() const { return _state && _state->IsComplete(); }
float Tween::Duration() const { return IsActive() ? static_cast<float>(_state->TotalDuration()) : 0; }
Task<> Tween::GetTask() const { return _state ? _state->Completion() : Task<>(); }

TweenSequence TweenSequence::Append(const Tween& tween) const {
    if (Takes(tween)) _state->Append(tween._state);
    return *this;
}

TweenSequence TweenSequence::Join(const Tween& tween) const {
    if (Takes(tween)) _state->Join(tween._state);
    return *this;
}

TweenSequence TweenSequence::Insert(float at, const Tween& tween) const {
    if (Takes(tween)) _state->Insert(at, tween._state);
    return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const { return Append(Tween(Filler(seconds))); }

TweenSequence TweenSequence::AppendCallback(SharedFunction<void()> callback) const {
    // The callback is the completion of a piece of zero length. If the sequence is dead, Append
    // kills that piece without completing it.
    return Append(Tween(Filler(0, std::move(callback))));
}

TweenSequence TweenSequence::InsertCallback(float at, SharedFunction<void()> callback) const {
    return Insert(at, Tween(Filler(0, std::move(callback))));
}

bool TweenSequence::Takes(const Tween& tween) const {
    // What a dead sequence is given must not play on by itself.
    if (!IsActive()) tween.Kill();
    return IsActive();
}

namespace Tweens {

Tween Progress(const Object& owner, float seconds, SharedFunction<void(float)> apply) {
    return Tween(Launch(&owner, seconds, std::move(apply)));
}

TweenSequence Sequence(const Object& owner) {
    const TweenSequence sequence(Launch(&owner, 0, {}));
    // Handles share one state, so this also holds for the sequence returned. Linear keeps the
    // timeline from being eased on top of its pieces.
    sequence.SetEase(Ease::Linear);
    return sequence;
}

Tween DelayedCall(const Object& owner, float seconds, SharedFunction<void()> callback) {
    // The wait is the tween's length, not a delay, so Duration includes it.
    return Progress(owner, seconds, {}).OnComplete(std::move(callback));
}

void Kill(const Object& target, bool complete) {
    for (const SharedState& state : TweensOf(target)) Tween(state).Kill(complete);
}

void Complete(const Object& target) {
    for (const SharedState& state : TweensOf(target)) state->Complete();
}

bool IsTweening(const Object& target) {
    // Paused tweens do not count, though Kill and Complete above reach them.
    return std::ranges::any_of(TweensOf(target), [](const SharedState& state) { return Tween(state).IsPlaying(); });
}

Observable<float> Stream(float seconds, Ease ease, TimeKind time) {
    return Observables::Create<float>([=](Observer<float> observer) {
        // Every subscription launches its own tween, without an owner; ending the subscription
        // kills it.
        return Tween(Launch(nullptr, seconds, [observer](float t) { observer.OnNext(t); }))
            .SetEase(ease)
            .SetTimeKind(time)
            .OnComplete([observer] { observer.OnCompleted(); })
            .AsSubscription();
    });
}

}  // namespace Tweens
