/*
 * Checks when promises settle and in which order callbacks run. Callbacks made by Note and
 * NoteError append to one shared string, so its final content shows which of them ran and when,
 * and a missing letter shows one that stayed silent. Tests run frames or seconds themselves where
 * settling waits for the engine.
 */
#include "framework/promises/EventPromise.h"
#include "support/SystemsFixture.h"

namespace {

using enum Statuses;

class PromiseTest : public SystemsFixture {
protected:
    Promise<>::Action Note(char name) {
        return [this, name] { notes += name; };
    }
    Promise<>::FailCallback NoteError() {
        return [this](std::exception_ptr error) { notes += MessageOf(error); };
    }

    // Error() is compared with this pointer, so a match means the same exception object travelled
    // down the chain.
    const std::exception_ptr failure = std::make_exception_ptr(std::runtime_error("!"));
    std::string notes;
};

// Resolve with an action leaves the promise Pending until frames run; then x comes before a and b.
// The c is added after settling and still runs, with no further frame.
TEST_F(PromiseTest, SettlesOnceAndCallsBackInOrder) {
    const Promise<> promise;
    promise.Then(Note('a'), NoteError()).Then(Note('b'));
    promise.Resolve(Note('x'));
    EXPECT_EQ(promise.State(), Pending);
    RunFrames(2);
    promise.Then(Note('c'), NoteError());
    EXPECT_THROW(promise.Reject(failure), std::logic_error);

    const Promise<> cancelled;
    cancelled.Then(Note('z')).Cancel();
    cancelled.Resolve();
    EXPECT_EQ(notes, "xabc");
}

TEST_F(PromiseTest, ChainsFollowTheirStepsAndCarryRejections) {
    const Promise<> first, second;
    std::vector<Promise<>> tracked;
    const Promise<> chain = first.ThenTracked([](Promise<> next) { return next; }, NoteError(), &tracked, second);
    first.Resolve();
    EXPECT_EQ(tracked.at(0).State(), Pending);
    second.Reject(failure);
    EXPECT_EQ(chain.Error(), failure);
    EXPECT_EQ(MessageOf(first.Then(Promise<>::Step()).Error()), "Invalid Next Promise");

    // The second step returns an already rejected promise, so the third never runs and the
    // sequence stays Pending.
    const auto stopped = Promise<>::Sequence(
        {[&] { return first.Then(Note('1')); }, [&] { return second; }, [&] { return first.Then(Note('3')); }});
    EXPECT_EQ(stopped.State(), Pending);
    EXPECT_EQ(notes, "1");
}

TEST_F(PromiseTest, AllAndAnySettleOnce) {
    const Promise<> a, b, c;
    const Promise<> failing = Promise<>::All({a, b}), both = Promise<>::All({b, c}), any = Promise<>::Any({a, b, c});
    a.Reject(failure);
    EXPECT_EQ(any.State(), Pending);
    b.Resolve();
    EXPECT_EQ(both.State(), Pending);
    c.Resolve();
    EXPECT_EQ(std::tuple(failing.State(), both.State(), any.State()), std::tuple(Rejected, Resolved, Resolved));
    EXPECT_EQ(Promise<>::All({}).State(), Resolved);
}

// Event 1 fails the condition, 2 resolves the promise, and 3 adds no second e.
TEST_F(PromiseTest, TimersAndEventsResolveWithoutAHandleUnlessDisposed) {
    DelayPromise(1).Then(Note('t'));
    DelayPromise(180).Then(Note('z'));
    EventPromise<int>([](int value) { return value > 1; }).Then(Note('e'));
    const DelayFramePromise disposed(2);
    disposed.Dispose();
    for (const int value : {1, 2, 3}) EventsManager::SendEvent(value);
    RunSeconds(1.2);
    EXPECT_EQ(notes, "et");
    EXPECT_EQ(disposed.State(), Pending);
}

TEST_F(PromiseTest, ATypedPromisePassesItsValueOn) {
    const Promise<int> first, second, failing;
    const Promise<int> chain =
        first.Then([&](int value) { notes += std::to_string(value); }).Then([&] { return second; });
    // NoteError runs, yet plain still ends with the same error: handling a rejection does not
    // clear it.
    const Promise<> plain = failing.Then(Note('z'), NoteError());
    first.Resolve(1);
    second.Resolve(2);
    failing.Reject(failure);
    EXPECT_THROW(second.Resolve(3), std::logic_error);
    EXPECT_EQ(chain.Result(), 2);
    EXPECT_EQ(second.Result(), 2);
    EXPECT_EQ(plain.Error(), failure);
    EXPECT_EQ(notes, "1!");
}

}  // namespace
