#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Content.h"
#include "engine/scene/Component.h"

class AnimationChannel;
class AnimationPlayer;
class AnimationPlayerTicks;
struct AnimationPlayerRun;
class MeshRenderer;

// One clip in one player. It lives as long as the player does; hold it by Ref.
class AnimationState : public Object {
public:
    explicit AnimationState(std::shared_ptr<AnimationClip> clip)
        : _length(clip->Length()), _loops(clip->Loops()), _clip(std::move(clip)) {}

    const AnimationClip& Clip() const { return *_clip; }
    // False once stopped, faded out or, unless it loops, at its end.
    bool IsPlaying() const { return _playing; }
    // Holds the pose.
    void Stop() { _playing = false; }
    // Its share in the pose.
    float Weight() const { return _weight; }

    // In seconds, or in lengths of the clip. A loop's time starts over.
    float Time() const { return _time; }
    float NormalizedTime() const { return _time / _length; }
    void SetTime(float seconds);
    void SetNormalizedTime(float time) { SetTime(time * _length); }
    // Below zero it plays backwards.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Calls back whenever play passes that normalized time, by default the end it runs towards, until the next Play.
    void SetEndEvent(std::function<void()> callback, std::optional<float> normalizedTime = {});

private:
    friend class AnimationPlayer;

    // True if the end event is due.
    bool Advance(float seconds);

    // What every frame reads comes first, within the first cache line of a state that begins on one: a crowd has many
    // states, and few of them are in the caches.
    float _time = 0;
    float _speed = 1;
    float _weight = 0;
    // The clip's, kept here so that a frame need not look at the clip.
    float _length;
    // The normalized time of its end event, when it has one of its own.
    float _endAt = 0;
    bool _loops;
    bool _hasEndAt = false;
    bool _playing = false;
    bool _poseChanged = false;
    bool _ended = false;
    // On the player's list of those that a frame visits.
    bool _busy = false;
    // Has looked for its channels, which a figure out of view need not read.
    bool _bound = false;
    // Then what a pose reads.
    std::shared_ptr<AnimationClip> _clip;
    // For each of the clip's curves; null where the target is missing.
    std::vector<AnimationChannel*> _channels;
    AnimationPlayer* _player = nullptr;
    // Where it is among the player's states.
    std::size_t _index = 0;
    std::function<void()> _onEnd;
    // Counts the end events given, so that one that is running can tell whether it was replaced meanwhile.
    std::uint32_t _endEventsSet = 0;
};

// A short list of states that keeps its first two in itself: most figures play one clip, or fade between two, and a
// frame that visits a crowd then reads no list elsewhere for each. Once it has needed more room it keeps it.
class BusyStates {
public:
    BusyStates() = default;
    BusyStates(const BusyStates&) = delete;
    BusyStates& operator=(const BusyStates&) = delete;
    ~BusyStates() { delete[] _spilled; }

    AnimationState** begin() { return _spilled ? _spilled : _near; }
    AnimationState** end() { return begin() + _size; }
    bool empty() const { return _size == 0; }
    AnimationState*& operator[](std::size_t index) { return begin()[index]; }
    // Keeps the first ones.
    void Shorten(std::size_t size) { _size = static_cast<std::uint32_t>(size); }
    void Insert(AnimationState** at, AnimationState* state);

private:
    AnimationState** _spilled = nullptr;
    std::uint32_t _size = 0;
    std::uint32_t _room = 2;
    AnimationState* _near[2] = {};
};

// Plays clips on its object and those below it, fading from one to the next. While the figure on its object is out of
// view, time and end events go on but the limbs rest.
class AnimationPlayer : public Component {
    REFLECTED(AnimationPlayer);

    bool OnlyShows() const override { return true; }

    AnimationPlayer();
    ~AnimationPlayer() override;

    // Fades the clip in and all others out over that many seconds, and drops all end events. A clip that is still
    // showing goes on from where it is; any other starts over.
    Ref<AnimationState> Play(const Asset<AnimationClip>& clip, float fadeSeconds = 0);
    // Plays the clip named in the template from its start.
    Ref<AnimationState> Replay();
    // Holds the pose.
    void Stop();
    // Writes the pose now instead of in this frame's Animation phase.
    void Evaluate();

    // The one played last, or none.
    Ref<AnimationState> Current() const { return _current; }
    bool IsPlaying() const { return _current && _current->IsPlaying(); }
    bool IsPlaying(const Asset<AnimationClip>& clip) const { return IsPlaying() && &_current->Clip() == clip.Get(); }

    // Multiplies every state's speed, but not the fades'.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

protected:
    // For a kind of player that overrides Advance.
    explicit AnimationPlayer(bool advancesItself);
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void OnRestingChanged() override;
    virtual void Advance(float seconds);

private:
    friend class AnimationState;
    friend class AnimationPlayerTicks;

    AnimationState& StateOf(const Asset<AnimationClip>& clip);
    void Fade(float seconds);
    void Pose(bool withJoints);
    void Bind(AnimationState& state);
    // Puts it on the list of busy states, in the order of all states.
    void Enlist(AnimationState& state);
    AnimationChannel* ChannelFor(const AnimationClip::Curve& curve);

    // What every frame reads comes first and together: a crowd has many players, and few of them are in the caches.
    AnimationState* _current = nullptr;
    // Whether a frame must ask the class for its own Advance: most players are plain ones, whose frame then reads
    // nothing of their class.
    const bool _advancesItself = false;
    bool _unscaledTime = false;
    bool _jointsStale = false;
    // Whether any channel drives what still counts while the figure is out of view.
    bool _drivesMoreThanJoints = false;
    float _speed = 1;
    // The figure on its object while it is enabled, as a plain pointer: through a Ref every frame would look at the
    // figure's life as well. Null once the figure is gone.
    const MeshRenderer* _figureNode = nullptr;
    // Those that play, show or have a new time to show, in the order of `_states`. The others would do nothing in a
    // frame, and a figure that has played many clips keeps them all.
    BusyStates _busy;
    // Read only while it fades or when it is enabled.
    float _fadeSeconds = 0;
    bool _randomStart = false;
    std::vector<std::unique_ptr<AnimationState>> _states;
    Ref<MeshRenderer> _figure;
    Subscription _figureGone;
    std::vector<std::unique_ptr<AnimationChannel>> _channels;
    // Played whenever it is enabled, for a crowd from a random place.
    Asset<AnimationClip> _clip;
    // Where its frame comes from while it is enabled: all players share a few frame callbacks.
    AnimationPlayerRun* _run = nullptr;
    std::size_t _runSlot = 0;
};
