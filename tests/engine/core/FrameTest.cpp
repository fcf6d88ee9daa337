/*
 * Checks how the engine runs per-frame callbacks and coroutines while their lists change
 * underneath. Subscriptions own the callbacks, so disposing one, even from inside a pass, decides
 * who still runs. What a callback or coroutine holds must be released exactly once and in a known
 * order.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/async/Scheduler.h"
#include "engine/core/async/Task.h"
#include "support/EngineFixture.h"

using testing::ElementsAre;

namespace {

using Trace = std::vector<std::string>;
using FrameTest = EngineFixture;

// Makes its call on destruction, so a copy would make the call a second time.
struct OnRelease {
    std::function<void()> call;
    ~OnRelease() { call(); }
};

TEST_F(FrameTest, CallbacksRunInTheirOrderAndNewOnesJoinThePassThatAddedThem) {
    Trace trace;
    Subscription last;
    std::vector<Subscription> added;
    DisposableGroup hooks;
    hooks += Engine::OnFrame(FramePhase::Update, [&] {
        trace.push_back("first");
        // Stops the last one within this very pass.
        if (trace.size() > 4) last.Dispose();
    });
    hooks += Engine::OnFrame(FramePhase::Update, [&] {
        trace.push_back("second");
        if (added.empty()) added.push_back(Engine::OnFrame(FramePhase::Update, [&] { trace.push_back("added"); }));
    });
    last = Engine::OnFrame(FramePhase::Update, [&] { trace.push_back("last"); });
    RunFrames(2);
    EXPECT_THAT(trace, ElementsAre("first", "second", "last", "added", "first", "second", "added"));
}

TEST_F(FrameTest, ACallbackThatSubscribesManyOthersKeepsWhatItHolds) {
    int calls = 0;
    std::vector<Subscription> added;
    // The name is too long to sit inside the string object and is read after 300 additions, so it
    // shows whether the running callback survived its list growing.
    const Subscription grower = Engine::OnFrame(FramePhase::Update, [&, name = std::string(40, 'x')] {
        for (int i = 0; i < 300 && added.size() < 300; ++i)
            added.push_back(Engine::OnFrame(FramePhase::Update, [&calls] { ++calls; }));
        EXPECT_EQ(name, std::string(40, 'x'));
    });
    RunFrames(2);
    // The 300 new callbacks run in the frame that adds them and again in the next.
    EXPECT_EQ(calls, 600);
}

TEST_F(FrameTest, ARemovedCallbackReleasesWhatItHeldAndThatMayUnsubscribeOthers) {
    int othersCalls = 0;
    auto other = std::make_shared<Subscription>(Engine::OnFrame(FramePhase::Update, [&] { ++othersCalls; }));
    auto held = std::make_shared<OnRelease>([other] { other->Dispose(); });
    const std::weak_ptr<void> watch = held;
    // Moved in, so that the callback is the only owner and its removal destroys the object.
    Subscription holder = Engine::OnFrame(FramePhase::Update, [held = std::move(held)] {});
    int laterCalls = 0;
    Subscription later = Engine::OnFrame(FramePhase::Update, [&] { ++laterCalls; });
    RunFrames();
    EXPECT_EQ(othersCalls, 1);
    holder.Dispose();
    RunFrames(2);
    EXPECT_TRUE(watch.expired());
    // Disposing does not release at once: the other callback, being earlier in the order, runs
    // once more in the next frame before the release unsubscribes it.
    EXPECT_EQ(othersCalls, 2);
    // Moved up into the gap, and still found.
    later.Dispose();
    RunFrames();
    EXPECT_EQ(laterCalls, 3);
}

TEST_F(FrameTest, ShutdownDropsTheUnfinishedCoroutinesNewestFirst) {
    Trace trace;
    // Parameters are taken by value because they must live in the coroutine's frame after the call
    // returns.
    const auto wait = [](int frames, std::string name, Trace* trace) -> Task<> {
        const ScopeExit leave([trace, name] { trace->push_back(name); });
        co_await DelayFrames(frames);
    };
    std::vector<Task<>> tasks;
    for (int i = 0; i < 8; ++i) tasks.push_back(wait(i % 2 == 0 ? 1 : 100, std::to_string(i), &trace));
    EXPECT_EQ(Engine::Get<Async::Scheduler>().Count(), 8);
    RunFrames(2);
    EXPECT_THAT(trace, ElementsAre("0", "2", "4", "6"));
    EXPECT_EQ(Engine::Get<Async::Scheduler>().Count(), 4);
    trace.clear();
    Restart();
    // Dropping a suspended coroutine still runs its scope exits.
    EXPECT_THAT(trace, ElementsAre("7", "5", "3", "1"));
}

}  // namespace
