#include "engine/animation/AnimationPlayer.h"

#include "engine/animation/AnimationChannel.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"

void AnimationState::SetTime(float seconds) {
    _time = _loops ? Math::Repeat(seconds, _length) : Math::Clamp(seconds, 0.0f, _length);
    _poseChanged = true;
    _ended = false;
    if (!_busy && _player) _player->Enlist(*this);
}

void AnimationState::SetEndEvent(std::function<void()> callback, std::optional<float> normalizedTime) {
    _onEnd = std::move(callback);
    ++_endEventsSet;
    _hasEndAt = normalizedTime.has_value();
    _endAt = normalizedTime.value_or(0);
    _ended = false;
}

bool AnimationState::Advance(float seconds) {
    const float step = seconds * _speed;
    if (!_playing || step == 0) return false;
    const float length = _length;
    const float direction = step > 0 ? 1 : -1;
    const float end = (_hasEndAt ? _endAt : step > 0 ? 1 : 0) * length;
    const float before = _time;
    const bool hadEnded = _ended;
    SetTime(before + step);

    if (_loops) {
        const auto lap = [&](float time) { return std::floor((time - end) * direction / length); };
        return lap(before + step) > lap(before);
    }
    _playing = step > 0 ? _time < length : _time > 0;
    _ended = (_time - end) * direction >= 0;
    return _ended && !hadEnded;
}

void BusyStates::Insert(AnimationState** at, AnimationState* state) {
    const auto index = static_cast<std::size_t>(at - begin());
    if (_size == _room) {
        auto* grown = new AnimationState*[2 * _room];
        std::copy(begin(), end(), grown);
        delete[] std::exchange(_spilled, grown);
        _room *= 2;
    }
    AnimationState** const states = begin();
    std::move_backward(states + index, states + _size, states + _size + 1);
    states[index] = state;
    ++_size;
}

// The players that take the place of one frame callback in the Animation phase, one after the other. A player that is
// enabled joins the last run while nothing else has subscribed to the phase since, and starts a new run otherwise, so
// players, tweens and particles still take their turns in the order in which they came, as if each player had a
// callback of its own; and a frame visits one short list of players rather than a callback for each.
struct AnimationPlayerRun {
    // Null where one has left; closed up once the run is over.
    std::vector<AnimationPlayer*> players;
    std::size_t gone = 0;
    // The phase's count of subscriptions while this run is still the last in it.
    std::uint64_t lastAt = 0;
    bool running = false;
    Subscription frame;
};

class AnimationPlayerTicks {
public:
    ~AnimationPlayerTicks() {
        for (const auto& run : _runs) {
            for (AnimationPlayer* player : run->players)
                if (player) player->_run = nullptr;
        }
    }

    void Join(AnimationPlayer& player) {
        if (_runs.empty() || _runs.back()->lastAt != FrameSubscriptionCount(FramePhase::Animation)) {
            AnimationPlayerRun& run = *_runs.emplace_back(std::make_unique<AnimationPlayerRun>());
            run.frame = Engine::OnFrame(FramePhase::Animation, [this, &run] { Tick(run); });
            run.lastAt = FrameSubscriptionCount(FramePhase::Animation);
        }
        AnimationPlayerRun& run = *_runs.back();
        player._run = &run;
        player._runSlot = run.players.size();
        run.players.push_back(&player);
    }

    void Leave(AnimationPlayer& player) {
        AnimationPlayerRun* run = std::exchange(player._run, nullptr);
        if (!run) return;
        run->players[player._runSlot] = nullptr;
        ++run->gone;
        if (!run->running) CloseUp(*run);
    }

private:
    // By index: a clip's end event may enable players, which join this run while it is the last.
    // The frame's lengths are read once: nothing changes them before the next frame.
    void Tick(AnimationPlayerRun& run) {
        run.running = true;
        const float scaled = Time::DeltaTime();
        const float unscaled = Time::UnscaledDeltaTime();
        for (std::size_t i = 0; i < run.players.size(); ++i) {
            AnimationPlayer* player = run.players[i];
            if (!player) continue;
            Guarded(*player, [=] {
                const float seconds = player->_unscaledTime ? unscaled : scaled;
                player->_advancesItself ? player->Advance(seconds) : player->AnimationPlayer::Advance(seconds);
            });
        }
        run.running = false;
        CloseUp(run);
    }

    void CloseUp(AnimationPlayerRun& run) {
        if (run.gone == 0) return;
        if (run.gone == run.players.size()) {
            run.frame.Dispose();
            std::erase_if(_runs, [&](const auto& each) { return each.get() == &run; });
            return;
        }
        std::size_t kept = 0;
        for (AnimationPlayer* player : run.players) {
            if (!player) continue;
            player->_runSlot = kept;
            run.players[kept++] = player;
        }
        run.players.resize(kept);
        run.gone = 0;
    }

    std::vector<std::unique_ptr<AnimationPlayerRun>> _runs;
};

DESCRIBE(AnimationPlayer) {
    type.Base<Component>()
        .Field("clip", &AnimationPlayer::_clip)
        .Field("randomStart", &AnimationPlayer::_randomStart)
        .Field("speed", &AnimationPlayer::_speed)
        .Field("unscaledTime", &AnimationPlayer::_unscaledTime);
}

AnimationPlayer::AnimationPlayer() = default;
AnimationPlayer::AnimationPlayer(bool advancesItself) : _advancesItself(advancesItself) {}
AnimationPlayer::~AnimationPlayer() {
    if (auto* ticks = _run ? Engine::Find<AnimationPlayerTicks>() : nullptr) ticks->Leave(*this);
}

Ref<AnimationState> AnimationPlayer::Play(const Asset<AnimationClip>& clip, float fadeSeconds) {
    AnimationState& state = StateOf(clip);
    const bool over = !state.Clip().Loops() && (state._ended || !state._playing);
    if (state._weight == 0 || over) state.SetTime(0);
    for (const auto& each : _states) each->SetEndEvent({});
    state._playing = state._poseChanged = true;
    Enlist(state);

    // With nothing to fade from, the clip shows at once.
    _fadeSeconds = _current ? fadeSeconds : 0;
    _current = &state;
    Fade(0);
    return _current;
}

Ref<AnimationState> AnimationPlayer::Replay() {
    const Ref<AnimationState> state = Play(_clip);
    state->SetNormalizedTime(_randomStart ? Random::Value() : 0);
    return state;
}

void AnimationPlayer::Stop() {
    for (const auto& state : _states) state->Stop();
}

void AnimationPlayer::Evaluate() { Pose(true); }

void AnimationPlayer::OnEnable() {
    _figure = GetComponent<MeshRenderer>();
    _figureNode = _figure.Get();
    _figureGone = _figure ? _figure->OnEndOfLife([this] { _figureNode = nullptr; }) : Subscription();
    if (!Resting()) Engine::Get<AnimationPlayerTicks>().Join(*this);
    if (_clip) Replay();
}

// A resting player leaves its run, so that the frames read nothing of it; it goes on from where it was.
void AnimationPlayer::OnRestingChanged() {
    auto& ticks = Engine::Get<AnimationPlayerTicks>();
    if (Resting()) {
        if (_run) ticks.Leave(*this);
    } else if (!_run && IsActiveAndEnabled()) {
        ticks.Join(*this);
    }
}

void AnimationPlayer::OnDisable() {
    if (_run) Engine::Get<AnimationPlayerTicks>().Leave(*this);
    _figureGone.Dispose();
    _figureNode = nullptr;
}

// Culling comes after the Animation phase: limbs that rested out of view take their pose before the first frame that
// shows them is drawn.
void AnimationPlayer::OnBecameVisible() {
    if (_jointsStale) Pose(true);
}

void AnimationPlayer::Advance(float seconds) {
    if (!_current) return;
    Fade(seconds);
    AnimationState* ended = nullptr;
    bool changed = false;
    // Nothing in here enlists another: a state that advances is busy already.
    std::size_t kept = 0;
    for (AnimationState* state : _busy) {
        if (state->Advance(seconds * _speed) && state->_onEnd) ended = state;
        changed |= std::exchange(state->_poseChanged, false);
        if (state->_playing || state->_weight > 0) {
            _busy[kept++] = state;
        } else {
            state->_busy = false;
        }
    }
    _busy.Shorten(kept);

    const bool seen = !_figureNode || !_figureNode->IsCulled();
    if (changed || (seen && _jointsStale)) Pose(seen);
    // Last, and from outside the state: the callback may play another clip, replace itself or destroy the player.
    // It is lent rather than copied, which would take a new block of memory for most, and comes back unless it was
    // replaced or its state is gone.
    if (ended && ended->_onEnd) {
        struct Lent {
            Ref<AnimationState> state;
            std::uint32_t given;
            std::function<void()> callback;
            ~Lent() {
                if (state && state->_endEventsSet == given) state->_onEnd = std::move(callback);
            }
        } lent{ended, ended->_endEventsSet, std::exchange(ended->_onEnd, nullptr)};
        lent.callback();
    }
}

AnimationState& AnimationPlayer::StateOf(const Asset<AnimationClip>& clip) {
    const AnimationClip* wanted = &*clip;
    for (const auto& state : _states) {
        if (&state->Clip() == wanted) return *state;
    }
    AnimationState& state = *_states.emplace_back(std::make_unique<AnimationState>(clip.Shared()));
    state._player = this;
    state._index = _states.size() - 1;
    return state;
}

void AnimationPlayer::Enlist(AnimationState& state) {
    if (std::exchange(state._busy, true)) return;
    _busy.Insert(std::ranges::upper_bound(_busy, state._index, {}, &AnimationState::_index), &state);
}

// The others share what weight the current state leaves, in their old proportions.
void AnimationPlayer::Fade(float seconds) {
    const float before = _current->_weight;
    if (before == 1) return;
    _current->_weight = _fadeSeconds > 0 ? std::min(before + seconds / _fadeSeconds, 1.0f) : 1;
    _current->_poseChanged = true;
    Enlist(*_current);
    // Only the busy ones can have a share: every other one has none, and is stopped already.
    for (AnimationState* state : _busy) {
        if (state == _current) continue;
        state->_weight *= (1 - _current->_weight) / (1 - before);
        if (state->_weight == 0) state->Stop();
    }
}

void AnimationPlayer::Pose(bool withJoints) {
    _jointsStale = !withJoints;
    // Every state with a weight is busy.
    for (AnimationState* state : _busy) {
        if (state->_weight > 0 && !state->_bound) Bind(*state);
    }
    if (!withJoints && !_drivesMoreThanJoints) return;

    for (const AnimationState* state : _busy) {
        if (state->_weight == 0) continue;
        const AnimationClip& clip = state->Clip();
        const AnimationClip::Curve* curve = clip.Curves().data();
        for (AnimationChannel* channel : state->_channels) {
            if (channel && (withJoints || !channel->isJoint))
                channel->Add(clip.Sample(*curve, state->_time), state->_weight);
            ++curve;
        }
    }
    // By index: setting a field may wake an object that plays a clip here.
    for (std::size_t i = 0; i < _channels.size(); ++i) {
        if (withJoints || !_channels[i]->isJoint) _channels[i]->Apply();
    }
}

// Not before the first pose, by when the figure has made its joints.
void AnimationPlayer::Bind(AnimationState& state) {
    state._bound = true;
    for (const AnimationClip::Curve& curve : state.Clip().Curves()) {
        AnimationChannel*& channel = state._channels.emplace_back();
        try {
            channel = ChannelFor(curve);
        } catch (const DataError& error) {
            if (!curve.optional) EngineLog::Error(ToString() + ": " + state.Clip().Name() + ": " + error.what());
        }
    }
}

AnimationChannel* AnimationPlayer::ChannelFor(const AnimationClip::Curve& curve) {
    Ref<SceneObject> target = &Node();
    if (!curve.target.empty())
        target = curve.target.find('/') == std::string::npos ? Node().FindDescendant(curve.target)
                                                             : Node().Find(curve.target);
    if (!target) throw DataError("there is no object \"" + curve.target + "\"");

    for (const auto& channel : _channels) {
        if (channel->Drives(*target, curve)) return channel.get();
    }
    AnimationChannel& channel = *_channels.emplace_back(std::make_unique<AnimationChannel>(*target, curve));
    channel.isJoint = target != &Node() && _figure && _figure->IsJoint(*target);
    _drivesMoreThanJoints |= !channel.isJoint;
    return &channel;
}
