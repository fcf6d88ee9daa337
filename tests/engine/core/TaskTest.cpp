/*
 * Checks how coroutine tasks start, wait, fail and get canceled, with frames advanced by hand
 * through the engine fixture. Most tests run a Waiter coroutine, let Watch report how it ended,
 * and compare the order of entries in a shared trace. A task is tied to the object whose coroutine
 * it is, so resetting the waiter is the usual way to drop one in mid-wait. The last tests cover
 * worker threads, whose results reach their tasks when the main thread runs frames.
 */
#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/async/Task.h"
#include "engine/core/async/Worker.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "engine/core/rx/Subject.h"
#include "support/EngineFixture.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

using Trace = std::vector<std::string>;

class Waiter : public Object {
public:
    std::string ToString() const override { return "the waiter"; }

    Task<int> Serve(Task<> order, Trace* trace) {
        // Runs when the coroutine's locals are destroyed, whether it ended or was dropped at a
        // wait, so "left" without "served" marks a dropped task.
        const ScopeExit leave([trace] { trace->push_back("left"); });
        co_await order;
        trace->push_back("served");
        co_return ++_served;
    }

    Task<> Quit(std::unique_ptr<Waiter>* self, Trace* trace) {
        co_await NextFrame();
        // Destroys the object this coroutine belongs to. From here on no member may be touched;
        // trace is a parameter, kept in the coroutine's own frame, and stays usable. The next wait
        // ends the task even though what it awaits is already complete.
        self->reset();
        trace->push_back("still running");
        co_await Task<>::Completed();
        trace->push_back("too far");
    }

    Task<> WaitForGuests() {
        // The predicate reads a member through this, so it must not be polled once the waiter is
        // gone. The long delay keeps the task pending for the whole test.
        co_await WhenAny(WaitUntil([this] { return _served > 0; }), Delay(100));
    }

private:
    int _served = 0;
};

// Belongs to no Waiter, so it outlives the one it watches and can report the cancellation.
Task<> Watch(Task<> task, Trace* trace) {
    trace->push_back(co_await task.SuppressCancellation() ? "canceled" : "done");
}

Task<> Failing(Task<> first) {
    co_await first;
    throw std::runtime_error("spilled");
}

class TaskTest : public EngineFixture {
protected:
    // Tasks may still write to trace through a raw pointer while the engine shuts down. The engine
    // therefore goes first, before the members of this class are destroyed.
    ~TaskTest() override { engine.reset(); }

    Trace trace;
    std::unique_ptr<Waiter> waiter = std::make_unique<Waiter>();
};

TEST_F(TaskTest, RunsEagerlyAndCanBeAwaitedManyTimes) {
    // A default Task counts as completed, so Serve runs to its end within the call and the result
    // is there without a frame.
    EXPECT_EQ(waiter->Serve({}, &trace).Result(), 1);
    trace.clear();
    const TaskCompletionSource<> order;
    const Task<int> task = waiter->Serve(order.GetTask(), &trace);
    Watch(task, &trace).Forget();
    Watch(task, &trace).Forget();
    // Resumes Serve and both watchers within the call. The third watcher below finds the task
    // finished and reports at once. A source settles once, so the later cancellation is refused.
    EXPECT_TRUE(order.TrySetResult());
    EXPECT_FALSE(order.TrySetCanceled());
    Watch(task, &trace).Forget();
    EXPECT_THAT(trace, ElementsAre("served", "left", "done", "done", "done"));
    EXPECT_EQ(task.Result(), 2);
}

TEST_F(TaskTest, AwaitersOfADroppedTaskSeeACancellationOutsideTheDestructor) {
    Watch(waiter->Serve(Delay(1), &trace), &trace).Forget();
    waiter.reset();
    // The dropped coroutine is unwound inside reset, but its watcher is not resumed there:
    // "canceled" appears once frames run.
    EXPECT_THAT(trace, ElementsAre("left"));
    RunSeconds(2);
    EXPECT_THAT(trace, ElementsAre("left", "canceled"));
}

TEST_F(TaskTest, ATaskThatDestroysItsOwnerStopsAtItsNextWait) {
    Watch(waiter->Quit(&waiter, &trace), &trace).Forget();
    RunFrames(2);
    EXPECT_THAT(trace, ElementsAre("still running", "canceled"));
}

TEST_F(TaskTest, ADyingOwnersSubscriptionsCannotWakeItsTasks) {
    const TaskCompletionSource<> order;
    const Task<int> task = waiter->Serve(order.GetTask(), &trace);
    // Disposing of this subscription completes the order while the waiter is being destroyed. Were
    // Serve still able to resume then, "served" would stand before "left".
    waiter->Keep(Subscription([order] { order.TrySetResult(); }));
    waiter.reset();
    EXPECT_THAT(trace, ElementsAre("left"));
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(TaskTest, TheWaitsOfADroppedTaskStopPolling) {
    const Task<> task = waiter->WaitForGuests();
    RunFrames();
    waiter.reset();
    // Frames after the reset would call the predicate on the destroyed waiter if its polling went
    // on.
    RunFrames(2);
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(TaskTest, ARefArgumentOwnsTheTaskAndTheEngineOwnsTheRest) {
    // A lambda has no Waiter as its this, so the Ref argument decides the owner. With a null one
    // the task lasts until the engine restarts.
    const auto follow = [](Ref<Waiter>) -> Task<> { co_await DelayFrames(5); };
    const Ref<Waiter> ref = waiter.get();
    const Task<> owned = follow(ref);
    const Task<> free = follow(nullptr);
    waiter.reset();
    EXPECT_TRUE(owned.IsCanceled());
    // The Ref now points to a destroyed waiter, so a task started with it is canceled from the
    // outset.
    EXPECT_TRUE(follow(ref).IsCanceled());
    EXPECT_TRUE(free.IsPending());
    Restart();
    EXPECT_TRUE(free.IsCanceled());
}

TEST_F(TaskTest, ASubscriptionStopsItsTask) {
    Subscription routine = waiter->Serve(NextFrame(), &trace).AsSubscription();
    routine.Dispose();
    RunFrames(2);
    EXPECT_THAT(trace, ElementsAre("left"));
}

TEST_F(TaskTest, OnlyUnobservedFailuresAreLoggedAndOnlyOnce) {
    // Failing's exception passes into Serve, which awaits it, and nobody looks at Serve's own
    // task. That makes one log entry, naming the waiter. The failure read through Result and the
    // cancellation below add none.
    waiter->Serve(Failing(NextFrame()), &trace).Forget();
    const Task<> observed = Failing({});
    EXPECT_THROW(observed.Result(), std::runtime_error);
    waiter->Serve(Task<>::Canceled(), &trace).Forget();
    RunFrames(2);
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("the waiter"), HasSubstr("spilled"))));
}

TEST_F(TaskTest, DelaysFollowTheirClock) {
    const Task<> game = Delay(1);
    const Task<> real = Delay(1, TimeKind::Real);
    // Thirty frames make one real second. At half speed the game clock needs sixty, so the checks
    // stand one frame before and right at each end.
    Time::SetTimeScale(0.5f);
    RunFrames(29);
    EXPECT_TRUE(real.IsPending());
    RunFrames(1);
    EXPECT_TRUE(real.IsSucceeded());
    RunFrames(29);
    EXPECT_TRUE(game.IsPending());
    RunFrames(1);
    EXPECT_TRUE(game.IsSucceeded());
}

TEST_F(TaskTest, ATokenCancelsEveryKindOfWait) {
    const CancellationSource parent;
    const CancellationToken token = CancellationSource::Linked({parent});
    const Event<int, int> event;
    const TaskCompletionSource<int> source;
    const auto waits = [&] {
        return std::vector<Task<>>{Delay(5, token), WaitUntil([] { return false; }, token), DelayFrames(99, token),
                                   NextValue(event, token), source.GetTask().WithCancellation(token)};
    };
    // These waits start before the cancellation, while the second set is made after it and must be
    // canceled without a frame.
    const auto before = waits();
    // Four frames last about 0.13 seconds, just past this delay. Canceling the parent reaches the
    // waits through the linked token.
    parent.CancelAfter(0.1);
    RunFrames(4);
    for (const Task<>& task : before) EXPECT_TRUE(task.IsCanceled());
    for (const Task<>& task : waits()) EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(event.HasSubscribers());
    // A task that has already finished keeps its result, even under a canceled token.
    EXPECT_EQ(Task<int>::FromResult(3).WithCancellation(token).Result(), 3);
}

TEST_F(TaskTest, WhenAllAndWhenAny) {
    // The second order is served first and returns 1, the delayed one returns 2. Results keep the
    // order of the tasks, not of their completion, hence 2, 1.
    const Task<std::vector<int>> all =
        WhenAll(std::vector{waiter->Serve(Delay(1), &trace), waiter->Serve(NextFrame(), &trace)});
    const Task<int> any = WhenAny(Delay(5), NextFrame(), Delay(1));
    // The failure ends the whole at once; waiting for the five-second delay would leave it pending
    // after the 1.1 seconds run here.
    const Task<> failed = WhenAll(Delay(5), Failing(NextFrame()));
    // With two tasks already complete, the lower index wins.
    EXPECT_EQ(WhenAny(Delay(1), Task<>(), Task<>()).Result(), 1);
    RunSeconds(1.1);
    EXPECT_THAT(all.Result(), ElementsAre(2, 1));
    EXPECT_EQ(any.Result(), 1);
    EXPECT_THROW(failed.Result(), std::runtime_error);
}

TEST_F(TaskTest, AwaitsValuesAndIsCanceledWhenTheirSourceDies) {
    ReactiveProperty<int> level(1);
    auto event = std::make_unique<Event<int>>();
    auto source = std::make_unique<TaskCompletionSource<>>();
    const auto sumOfTwo = [](const Event<int>* numbers) -> Task<int> {
        const int first = co_await *numbers;
        // The second wait must be in place before the first call to the event returns, as the next
        // value follows directly: 3 + 4 = 7.
        co_return first + co_await *numbers;
    };
    // NextValue passes over the current 1 and waits for the 2, while FirstValue takes the current
    // value at once.
    const Task<int> next = NextValue(level);
    EXPECT_EQ(FirstValue(level).Result(), 1);
    level.SetValue(2);
    EXPECT_EQ(next.Result(), 2);

    const Task<int> sum = sumOfTwo(event.get());
    (*event)(3);
    (*event)(4);
    EXPECT_EQ(sum.Result(), 7);

    Watch(sumOfTwo(event.get()), &trace).Forget();
    Watch(source->GetTask(), &trace).Forget();
    // Destroying a source cancels those who wait for it, but they are resumed in a later frame and
    // not inside the destructor.
    event.reset();
    source.reset();
    EXPECT_THAT(trace, IsEmpty());
    RunFrames();
    EXPECT_THAT(trace, ElementsAre("canceled", "canceled"));
}

TEST_F(TaskTest, WorkersHandOverOnTheMainThreadAndFinishBeforeShutdown) {
    const Task<std::thread::id> thread = RunOnWorker([] { return std::this_thread::get_id(); });
    const Task<> failed = RunOnWorker([] { throw std::runtime_error("disk full"); });
    Workers::WaitForAll();
    // The jobs are done, yet their tasks settle when the main thread runs a frame.
    EXPECT_TRUE(thread.IsPending());
    RunFrames();
    EXPECT_NE(thread.Result(), std::this_thread::get_id());
    EXPECT_THROW(failed.Result(), std::runtime_error);

    bool written = false;
    RunOnWorker([&written] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        written = true;
    }).Forget();
    // The job writes to a local of this test, so the restart has to wait for it, sleep included.
    Restart();
    EXPECT_TRUE(written);
}

// What the main thread lets go of on a worker is freed there: along with the next job, or after a second at the most
// when none comes, without a thread woken for each.
TEST_F(TaskTest, WhatIsLetGoOfOnAWorkerIsFreedThere) {
    // Tells where the last holder let go of it.
    struct Witness {
        std::shared_ptr<std::optional<std::thread::id>> freedOn;
        explicit Witness(std::shared_ptr<std::optional<std::thread::id>> where) : freedOn(std::move(where)) {}
        Witness(const Witness&) = delete;
        // Moving empties the source's pointer, so destroying a moved-from Witness records nothing
        // and the last holder alone writes.
        Witness(Witness&& other) noexcept = default;
        ~Witness() {
            if (freedOn) *freedOn = std::this_thread::get_id();
        }
    };
    const auto withJob = std::make_shared<std::optional<std::thread::id>>();
    LetGoOnWorker(Witness(withJob));
    const Task<std::thread::id> job = RunOnWorker([] { return std::this_thread::get_id(); });
    Workers::WaitForAll();
    RunFrames();
    ASSERT_TRUE(withJob->has_value());
    EXPECT_EQ(**withJob, job.Result());

    const auto alone = std::make_shared<std::optional<std::thread::id>>();
    LetGoOnWorker(Witness(alone));
    // The bound turns something never freed into a failed assertion rather than an endless loop.
    // Waiting for the workers in each round comes before the next read of the value they write.
    for (int frame = 0; frame < 60 && !alone->has_value(); ++frame) {
        RunFrames();
        Workers::WaitForAll();
    }
    ASSERT_TRUE(alone->has_value());
    EXPECT_NE(**alone, std::this_thread::get_id());

    // Many at once do not wait for the next job.
    std::vector<std::shared_ptr<std::optional<std::thread::id>>> many(100);
    for (auto& freedOn : many) LetGoOnWorker(Witness(freedOn = std::make_shared<std::optional<std::thread::id>>()));
    Workers::WaitForAll();
    // No frame has run since the hundred were handed over, so neither a further job nor the
    // passing of time can have freed these.
    EXPECT_TRUE(std::ranges::any_of(many, [](const auto& freedOn) { return freedOn->has_value(); }));
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames();
        Workers::WaitForAll();
    }
    for (const auto& freedOn : many) {
        ASSERT_TRUE(freedOn->has_value());
        EXPECT_NE(**freedOn, std::this_thread::get_id());
    }
}

// More jobs than threads to run them: each runs once, and a wait for all of them waits for the last.
TEST_F(TaskTest, ManyMoreJobsThanThreadsAllRunAndAreAllWaitedFor) {
    constexpr int Count = 40;
    std::atomic<int> ran = 0;
    std::vector<Task<int>> jobs;
    for (int index = 0; index < Count; ++index)
        jobs.push_back(RunOnWorker([index, &ran] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Atomic because several workers may count at the same time.
            ++ran;
            return index;
        }));
    Workers::WaitForAll();
    EXPECT_EQ(ran, Count);
    RunFrames();
    for (int index = 0; index < Count; ++index) EXPECT_EQ(jobs[index].Result(), index);
}

}  // namespace
