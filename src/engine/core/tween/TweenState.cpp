/*
 * Moves each timeline to a position and shows the value or the children that belong there. Step
 * gathers time and hands the part after the delay to MoveTo, which finishes the runs that were
 * passed, shows the current one and ends the tween at its total duration. A sequence moves its
 * nested children through the same MoveTo, so Step leaves those alone. Since callbacks can change
 * the tween in the middle of a move, Reset and Complete raise _revision, and the moves still on
 * the stack compare it with the number they began with and stop.
 */
#include "engine/core/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>

namespace {

// Keeps a sum of frame times that is a hair short from costing a whole frame.
constexpr double Tolerance = 1e-6;
constexpr double Endless = std::numeric_limits<double>::infinity();

}  // namespace

TweenState::TweenState(double seconds, SharedFunction<void(float)> apply)
    : _apply(std::move(apply)), _duration(seconds > 0 ? seconds : 0) {}

double TweenState::TotalDuration() const { return settings.loops < 0 ? Endless : _duration * settings.loops; }

bool TweenState::OwnersAlive() const { return std::ranges::all_of(settings.owners, &Life::IsAlive); }

// Asks for the owners and not for IsActive(), so that onKill still runs after _killed is set.
void TweenState::Call(const SharedFunction<void()>& callback) const {
    if (callback && OwnersAlive()) Guarded("A tween's callback", callback);
}

void TweenState::Step(double seconds) {
    if (_nested || _complete || settings.paused || !IsActive()) return;
    // A zero step still gets through to a tween that has not started, which lets it call onStart
    // and show its first value.
    if (seconds == 0 && _started) return;
    _elapsed += seconds;
    if (_hidden) {
        _behind = true;
        return;
    }
    if (_elapsed + Tolerance >= settings.delay) MoveTo(std::max(_elapsed - settings.delay, 0.0));
}

void TweenState::SetHidden(bool hidden) {
    // Goes on only at the change from hidden to shown, and only if time passed in between.
    if (std::exchange(_hidden, hidden) == hidden || hidden || !std::exchange(_behind, false)) return;
    if (_nested || _complete || !IsActive() || _elapsed + Tolerance < settings.delay) return;
    const double position = std::max(_elapsed - settings.delay, 0.0);
    // The ends of the runs that went by unseen showed nothing that lasts, unless someone hears of them: only where the
    // last run has come to shows.
    if (!settings.onLoop && _children.empty()) {
        const int run = RunAt(position);
        // Skips the unseen runs without FinishRun. With a duration of 1 and 5 loops, position 3.5
        // goes straight to run 3; position 7 stops at run 4, the last, and MoveTo then finishes
        // there.
        _run = std::max(_run, settings.loops > 0 ? std::min(run, settings.loops - 1) : run);
    }
    MoveTo(position);
}

void TweenState::Complete() {
    if (_complete || !IsActive() || std::isinf(TotalDuration())) return;
    // If a callback called this, the move that it interrupted must not go on from its old
    // position.
    ++_revision;
    MoveTo(TotalDuration());
}

void TweenState::Rewind() {
    if (IsActive()) Reset();
}

void TweenState::Kill() {
    if (std::exchange(_killed, true)) return;
    // Remembered here because Retire() empties the owners, and a tween without owners counts as
    // alive.
    _orphaned = !OwnersAlive();
    for (const Child& child : _children) {
        if (_orphaned) child.tween->Orphan();
        child.tween->Kill();
    }
    Call(settings.onKill);
}

void TweenState::Orphan() { settings.owners.emplace_back(); }

void TweenState::Retire() {
    Kill();
    // A kept handle must not keep what the callbacks captured, least of all itself.
    _apply = {};
    settings = {};
    Release(!_orphaned);
}

Task<> TweenState::Completion() {
    if (_orphaned || (!_killed && !OwnersAlive())) return Task<>::Canceled();
    if (_complete || _killed) return {};
    if (!_completion) _completion.emplace();
    return _completion->GetTask();
}

void TweenState::Release(bool succeeded) {
    // The source is taken out first, so an awaiter that resumes here finds no pending completion
    // to release twice.
    if (const auto source = std::exchange(_completion, std::nullopt)) {
        succeeded ? source->TrySetResult() : source->TrySetCanceled();
    }
}

void TweenState::Insert(double at, const std::shared_ptr<TweenState>& child) {
    if (!child || child.get() == this || child->_nested) return;
    if (_started) throw std::logic_error("A sequence cannot grow once it has started");
    child->_nested = true;
    // MoveTo knows no delay, so a child's delay becomes part of its start: inserted at 2 with a
    // delay of 0.5, it starts at 2.5. Children with equal starts keep the order of their
    // insertion.
    const double start = std::max(at, 0.0) + child->settings.delay;
    _children.insert(std::ranges::upper_bound(_children, start, {}, &Child::start), {start, child});
    _duration = std::max(_duration, start + child->TotalDuration());
}

void TweenState::Append(const std::shared_ptr<TweenState>& child) {
    // The end before this child is where a later Join starts too. Appending 1 second to a sequence
    // of 2 puts the child at 2, and a Join after it also at 2, not at 3.
    _lastAppendedAt = _duration;
    Join(child);
}

void TweenState::MoveTo(double position) {
    const unsigned revision = _revision;
    if (!std::exchange(_started, true)) Call(settings.onStart);

    const bool atEnd = position + Tolerance >= TotalDuration();
    // The end belongs to the last run: with 3 loops of 1 second, position 3 is the end of run 2,
    // while RunAt would say 3.
    const int run = atEnd ? settings.loops - 1 : RunAt(position);
    // Backwards happens only inside a sequence that goes back and forth.
    _run = std::min(_run, run);
    while (_run < run && !Interrupted(revision)) FinishRun();
    if (Interrupted(revision)) return;

    _complete = false;
    // Run 0 is kept apart because an endless child makes _duration infinite, and zero times
    // infinity is not a number.
    Show(_run == 0 ? position : position - _run * _duration, atEnd);
    if (!Interrupted(revision)) Call(settings.onUpdate);
    if (atEnd && !Interrupted(revision)) Finish();
}

int TweenState::RunAt(double position) const {
    if (_duration == 0) return 0;
    return Math::FloorToInt((position + Tolerance) / _duration);
}

void TweenState::FinishRun() {
    const unsigned revision = _revision;
    Show(_duration, true);
    if (Interrupted(revision)) return;
    ++_run;
    // A yoyo's next run plays the children backwards from where they are; the other loop types
    // start them afresh.
    if (settings.loopType != LoopType::Yoyo) ResetChildren();
    Call(settings.onLoop);
}

void TweenState::Finish() {
    const unsigned revision = _revision;
    _complete = true;
    Call(settings.onComplete);
    // An onComplete that rewinds the tween changes the revision and so keeps it alive. A nested
    // tween stays too, as its sequence may play it again.
    if (revision == _revision && settings.autoKill && !_nested) Kill();
    Release(true);
}

void TweenState::Show(double timeInRun, bool atEnd) {
    double progress = atEnd ? 1 : _duration > 0 ? std::clamp(timeInRun / _duration, 0.0, 1.0) : 0;
    // Mirrored before easing, so the way back retraces the same values: a quarter into run 1 is
    // progress 0.75.
    if (settings.loopType == LoopType::Yoyo && _run % 2 == 1) progress = 1 - progress;
    const auto eased = [&] {
        const auto t = static_cast<float>(progress);
        return settings.curve.Empty() ? Eased(settings.ease, t) : settings.curve.Evaluate(t * settings.curve.EndTime());
    };

    if (_apply) {
        // Each run builds on the one before: halfway through run 2, a linear tween applies 2.5.
        const float offset = settings.loopType == LoopType::Incremental ? static_cast<float>(_run) : 0;
        if (!Guarded("A tween", [&] { _apply(eased() + offset); })) Kill();
    } else if (std::isinf(_duration)) {
        PlayChildren(timeInRun);
    } else {
        // Easing goes through float. The linear case stays in double and keeps the children's
        // times exact.
        const bool linear = settings.ease == Ease::Linear && settings.curve.Empty();
        PlayChildren(_duration * (linear ? progress : eased()));
    }
}

void TweenState::PlayChildren(double time) {
    const unsigned revision = _revision;
    // Compares with the previous time while storing the new one; a smaller time means playing
    // backwards.
    if (time < std::exchange(_childrenTime, time)) {
        // Later children first, so that the earliest has the last word on a shared value.
        for (const auto& [start, tween] : _children | std::views::reverse) {
            if (Interrupted(revision)) return;
            if (!tween->_started || !tween->IsActive()) continue;
            if (time <= start) {
                // Back at or before its start, the child shows its first value again. One that
                // still lies past its end is left as it is.
                tween->Reset();
            } else if (time - start + Tolerance < tween->TotalDuration()) {
                tween->MoveTo(time - start);
            }
        }
        return;
    }
    for (const auto& [start, tween] : _children) {
        // The children are sorted by start, so the first one that is still to come ends the
        // search.
        if (Interrupted(revision) || time + Tolerance < start) return;
        if (!tween->_complete && tween->IsActive()) tween->MoveTo(std::max(time - start, 0.0));
    }
}

void TweenState::ResetChildren() {
    _childrenTime = 0;
    for (const Child& child : _children | std::views::reverse) child.tween->Rewind();
}

void TweenState::Reset() {
    ++_revision;
    _elapsed = 0;
    _behind = false;
    _run = 0;
    _complete = false;
    // The run is already 0 here, so this shows the very first value. A tween that never started
    // has changed nothing and must not write now.
    if (std::exchange(_started, false) && _apply) Show(0, false);
    ResetChildren();
}
