#pragma once

#include <optional>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/async/Task.h"
#include "engine/core/tween/Tween.h"

// One tween or sequence: a timeline that can be moved to any position. Only this folder's sources see it.
// Every callback may kill, restart or complete any tween, so each step checks afterwards whether it still applies.
class TweenState {
public:
    struct Settings {
        // What every frame's step reads comes first.
        std::vector<Life> owners;
        TimeKind time = TimeKind::Game;
        bool paused = false;
        bool autoKill = true;
        Ease ease = Ease::OutQuad;
        double delay = 0;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Curve curve;
        std::uint64_t targetId = 0;
        SharedFunction<void()> onStart, onUpdate, onLoop, onComplete, onKill;
    };

    TweenState(double seconds, SharedFunction<void(float)> apply);

    bool IsActive() const { return !_killed && OwnersAlive(); }
    bool IsComplete() const { return _complete; }
    // Of all runs; infinite for an endless loop.
    double TotalDuration() const;

    void Step(double seconds);
    void SetHidden(bool hidden);
    void Complete();
    void Rewind();
    void Kill();
    // As if an owner had died: it calls nobody any more, and its awaiters are cancelled.
    void Orphan();
    // Tells the awaiters of a dead tween, at a moment when no destructor is running.
    void Retire();
    Task<> Completion();

    // Building a sequence
    void Insert(double at, const std::shared_ptr<TweenState>& child);
    void Append(const std::shared_ptr<TweenState>& child);
    void Join(const std::shared_ptr<TweenState>& child) { Insert(_lastAppendedAt, child); }

private:
    // The player steps every tween each frame, most of them waiting, nested or done: what it reads of one lies in
    // its first cache line, these flags and the start of the settings.
    bool _started = false;
    bool _complete = false;
    bool _nested = false;
    bool _killed = false;
    bool _orphaned = false;
    bool _hidden = false;
    // Its time moved on while it was hidden, and it has yet to show where to.
    bool _behind = false;
    double _elapsed = 0;

public:
    Settings settings;

private:
    struct Child {
        double start;
        std::shared_ptr<TweenState> tween;
    };

    bool OwnersAlive() const;
    bool Interrupted(unsigned revision) const { return revision != _revision || !IsActive(); }
    void Call(const SharedFunction<void()>& callback) const;

    void MoveTo(double position);
    int RunAt(double position) const;
    void FinishRun();
    void Finish();
    void Show(double timeInRun, bool atEnd);
    void PlayChildren(double time);
    void ResetChildren();
    void Reset();
    void Release(bool succeeded);

    SharedFunction<void(float)> _apply;
    std::vector<Child> _children;
    double _duration;
    double _lastAppendedAt = 0;
    double _childrenTime = 0;
    int _run = 0;
    unsigned _revision = 0;
    std::optional<TaskCompletionSource<>> _completion;
};
