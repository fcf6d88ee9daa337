#include "engine/core/rx/Observable.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

// Keeps a sum of frame times that is a hair short from costing a whole frame.
constexpr double Tolerance = 1e-6;

double Now(TimeKind time) { return time == TimeKind::Game ? Time::GameTime() : Time::RealTime(); }

// Counts the frames after this one in which `isDue` holds.
template <class IsDue>
void CountFrames(FramePhase phase, const Rx::Sink& sink, IsDue isDue) {
    sink.Hold(Engine::OnFrame(phase, [sink, isDue, start = Time::FrameCount(), begun = false, count = 0]() mutable {
        // Once a later frame has come, the clock need not be asked again.
        if (!begun) {
            if (Time::FrameCount() == start) return;
            begun = true;
        }
        if (!isDue()) return;
        const int index = count;
        if (count < std::numeric_limits<int>::max()) ++count;
        sink.Next(&index);
    }));
}

Observable<int> EveryFrame(FramePhase phase) {
    return Observable<int>(
        Rx::Stream::Create([phase](const Rx::Sink& sink) { CountFrames(phase, sink, [] { return true; }); }));
}

}  // namespace

Rx::Stream Rx::Timer(double seconds, TimeKind time) { return Observables::Timer(seconds, time).Untyped(); }
Rx::Stream Rx::FrameTimer(int frames) { return Observables::TimerFrame(frames).Untyped(); }

namespace Observables {

Observable<int> EveryUpdate() { return EveryFrame(FramePhase::Continue); }
Observable<int> EveryLateUpdate() { return EveryFrame(FramePhase::LateUpdate); }
Observable<int> Interval(double seconds, TimeKind time) { return Timer(seconds, seconds, time); }

Observable<int> Timer(double firstSeconds, double periodSeconds, TimeKind time) {
    return Observable<int>(Rx::Stream::Create([=](const Rx::Sink& sink) {
        // The frames before the beat pass it over. It wakes a hair early, so that the frame that would have found it
        // due by the rule below is never one of them.
        const auto wakeFor = [](double due) { return due - 2 * Tolerance; };
        double (*const clock)() = time == TimeKind::Game ? &Time::GameTime : &Time::RealTime;
        sink.Hold(Engine::OnFrame(
            FramePhase::Continue, clock,
            [=, due = Now(time) + firstSeconds, start = Time::FrameCount(), begun = false, count = 0]() mutable {
                // Once a later frame has come, the clock need not be asked again.
                if (!begun) {
                    if (Time::FrameCount() == start) return;
                    begun = true;
                }
                const double late = Now(time) - due + Tolerance;
                if (late < 0) return Engine::SleepUntil(wakeFor(due));
                // Stays on the beat, and skips the beats that a long absence missed.
                if (periodSeconds > 0) due += periodSeconds * (std::floor(late / periodSeconds) + 1);
                Engine::SleepUntil(wakeFor(due));
                const int index = count;
                if (count < std::numeric_limits<int>::max()) ++count;
                sink.Next(&index);
            }));
    }));
}

Observable<int> Timer(double seconds, TimeKind time) { return Timer(seconds, 0, time).Take(1); }

Observable<int> TimerFrame(int frames) {
    return Observable<int>(Rx::Stream::Create([frames](const Rx::Sink& sink) {
               const std::int64_t due = Time::FrameCount() + frames;
               CountFrames(FramePhase::Continue, sink, [due] { return Time::FrameCount() >= due; });
           }))
        .Take(1);
}

Observable<int> NextFrame() { return TimerFrame(1); }

Observable<Unit> FromEvent(const Event<>& event) {
    return Create<Unit>(
        [&event](Observer<Unit> observer) { return event.Subscribe([observer] { observer.OnNext({}); }); });
}

}  // namespace Observables
