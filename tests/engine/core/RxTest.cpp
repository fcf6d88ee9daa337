/*
 * Checks events, reactive values, collections and timers, mostly by recording what listeners hear
 * into one list and comparing the order. Handlers may subscribe, unsubscribe, throw or destroy the
 * source in mid-dispatch, and the rest must stay consistent. Timed tests count frames, 30 of which
 * make a second.
 */
#include "engine/core/Time.h"
#include "engine/core/rx/ReactiveCollection.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "support/EngineFixture.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class RxTest : public EngineFixture {
protected:
    // Marks the end of a stream in the same list as its values, so no recorded stream may emit -1
    // itself.
    static constexpr int Done = -1;

    Subscription Record(const Observable<int>& stream) {
        return stream.Subscribe([this](int value) { seen.push_back(value); }, [this] { seen.push_back(Done); });
    }

    std::vector<int> seen;
    // Declared after the list, so it is destroyed first and no handler outlives what it writes to.
    DisposableGroup group;
};

TEST_F(RxTest, HandlersTakeAllArgumentsOrNone) {
    Event<std::string, int&> event;
    group += event.Subscribe([](const std::string& text, int& total) { total += static_cast<int>(text.size()); });
    group += event.Subscribe([this, only = std::make_unique<int>(7)] { seen.push_back(*only); });
    // An empty function is accepted and never called, since calling it would throw.
    group += event.Subscribe(std::function<void()>());
    int total = 1;
    event("four", total);
    EXPECT_EQ(total, 5);
    EXPECT_THAT(seen, ElementsAre(7));
}

TEST_F(RxTest, HandlersMayChangeTheListAndThrowDuringADispatch) {
    Event<> event;
    Subscription first, second;
    first = event.Subscribe([&, mark = std::make_shared<int>(1)] {
        first.Dispose();
        second.Dispose();
        for (int i = 0; i < 2; ++i) group += event.Subscribe([&] { seen.push_back(4); });
        // Read after the handler has disposed itself, so its captures must live until it returns.
        seen.push_back(*mark);
    });
    second = event.Subscribe([&] { seen.push_back(2); });
    group += event.Subscribe([] { throw std::runtime_error("broken"); });
    group += event.Subscribe([&] { seen.push_back(3); });
    event();
    // The disposed handler is skipped, the thrown error does not stop the one behind it, and the
    // two added handlers wait for the next dispatch. Frame callbacks differ there: new ones join
    // the current pass.
    EXPECT_THAT(seen, ElementsAre(1, 3));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
    event();
    EXPECT_THAT(seen, ElementsAre(1, 3, 3, 4, 4));
    TakeErrors();
}

// The first handler is kept apart from the others; whichever go, the rest keep their order and new ones come last.
TEST_F(RxTest, HandlersKeepTheirOrderAsOthersComeAndGo) {
    Event<> event;
    std::vector<Subscription> subscriptions;
    const auto add = [&](int mark) {
        // Marks are added in ascending order from 0, so a handler's mark is also its index here.
        subscriptions.push_back(event.Subscribe([this, mark] { seen.push_back(mark); }));
    };
    const auto hear = [&] {
        seen.clear();
        event();
        EXPECT_EQ(event.SubscriberCount(), static_cast<int>(seen.size()));
        return seen;
    };
    for (int mark = 0; mark < 4; ++mark) add(mark);
    subscriptions[0].Dispose();
    EXPECT_THAT(hear(), ElementsAre(1, 2, 3));
    subscriptions[2].Dispose();
    subscriptions[1].Dispose();
    add(4);
    EXPECT_THAT(hear(), ElementsAre(3, 4));
    subscriptions[3].Dispose();
    subscriptions[4].Dispose();
    EXPECT_THAT(hear(), IsEmpty());
    add(5);
    add(6);
    EXPECT_THAT(hear(), ElementsAre(5, 6));
    event.Clear();
    add(7);
    EXPECT_THAT(hear(), ElementsAre(7));
}

TEST_F(RxTest, ASourceMayBeDestroyedByItsOwnHandler) {
    auto event = std::make_unique<Event<>>();
    auto property = std::make_unique<ReactiveProperty<std::string>>();
    auto list = std::make_unique<ReactiveCollection<int>>();
    group += event->Subscribe([&] { event.reset(); });
    group += event->Subscribe([&] { seen.push_back(1); });
    group += property->Changes().Subscribe([&](const std::string& text) {
        property.reset();
        // The text is still used after its property is gone, so the dispatch must keep the value
        // alive itself.
        seen.push_back(static_cast<int>(text.size()));
    });
    group += list->ObserveAdd().Subscribe([&] { list.reset(); });
    (*event)();
    property->SetValue(std::string(40, 'x'));
    list->Add(1);
    // The event's second handler never ran, as the first had destroyed the event.
    EXPECT_THAT(seen, ElementsAre(40));
}

TEST_F(RxTest, APropertyEmitsItsValueAndThenOnlyChanges) {
    ReadOnlyReactiveProperty<int> view;
    {
        ReactiveProperty<int> level(1);
        view = level;
        group += Record(view);
        level.SetValue(1);
        level.SetValue(2);
        level.SetValueAndForceNotify(2);
        // A copy takes the value but not the listeners, so the 9 is not heard.
        ReactiveProperty<int> copy(level);
        copy.SetValue(9);
    }
    EXPECT_THAT(seen, ElementsAre(1, 2, 2));
    // The view shares the state and can still be read after the property itself has gone.
    EXPECT_EQ(view.Value(), 2);
}

TEST_F(RxTest, NobodyHearsAnOldValueAfterANewOne) {
    ReactiveProperty<int> coins;
    group += coins.Subscribe([&](int value) { coins.SetValue(std::min(value, 10)); });
    group += Record(coins);
    coins.SetValue(50);
    // The first handler answers 50 with 10, and that nested change reaches the recorder first.
    // When the outer dispatch resumes, its 50 is outdated and is dropped.
    EXPECT_THAT(seen, ElementsAre(0, 10));
}

TEST_F(RxTest, Operators) {
    struct Case {
        const char* name;
        Observable<int> stream;
        std::vector<int> expected;
    };
    const Subject<int> in;
    const auto even = [](int value) { return value % 2 == 0; };
    // Each stream is fed 1, 2, 2, 3. TakeUntil ends on the first 2 without passing it on. Merge
    // ends once both inputs have. CombineLatest adds 1 to 2 and to 3, and does not end because its
    // second input stays open.
    const Case cases[] = {
        {"Where", in.Where(even), {2, 2}},
        {"Select", in.Select([](int value) { return value * 10; }), {10, 20, 20, 30}},
        {"Skip", in.Skip(3), {3}},
        {"Take", in.Take(2), {1, 2, Done}},
        {"First", in.First(even), {2, Done}},
        {"TakeWhile", in.TakeWhile([](int value) { return value < 2; }), {1, Done}},
        {"TakeUntil", in.TakeUntil(in.Where(even)), {1, Done}},
        {"Distinct", in.DistinctUntilChanged(), {1, 2, 3}},
        {"StartWith", in.StartWith(0).Take(1), {0, Done}},
        {"Concat", in.Take(1).Concat(Observables::Return(8)), {1, 8, Done}},
        {"Merge", Observables::Merge(in.Take(1), in.Skip(3).Take(1)), {1, 3, Done}},
        {"CombineLatest", Observables::CombineLatest(std::plus(), in.Take(1), in.Skip(2)), {3, 4}},
    };
    for (const Case& test : cases) {
        seen.clear();
        Subscription subscription = Record(test.stream);
        for (int value : {1, 2, 2, 3}) in.OnNext(value);
        EXPECT_EQ(seen, test.expected) << test.name;
        subscription.Dispose();
        // Streams that ended by themselves and streams cut off here must both let go of the
        // source.
        EXPECT_FALSE(in.HasObservers()) << test.name;
    }
}

TEST_F(RxTest, ADerivedPropertyLivesAsLongAsItsListeners) {
    const Subject<int> source;
    // The property is a temporary, so after this statement only the listener keeps it alive.
    Subscription listener = Record(source.Select([](int value) { return value / 10; }).ToReadOnlyReactiveProperty());
    for (int value : {5, 12, 13}) source.OnNext(value);
    // 5, 12 and 13 become 0, 1 and 1, and the repeated 1 is not passed on.
    EXPECT_THAT(seen, ElementsAre(0, 1));
    listener.Dispose();
    EXPECT_FALSE(source.HasObservers());
}

TEST_F(RxTest, ACollectionReportsAfterChanging) {
    ReactiveCollection<int> list;
    group += Record(list.ObserveCountChanged(true));
    group += list.ObserveRemove().Subscribe([&](const CollectionChange<int>& change) {
        EXPECT_FALSE(list.Contains(change.Value));
        seen.push_back(change.Value);
    });
    list.Add(70);
    list.Insert(0, 80);
    // The argument is the list's own element, so the reported value must outlast the removal.
    list.Remove(list[0]);
    list.Set(0, 90);
    list.Clear();
    list.Clear();
    // A removal is reported before the new count. Replacing an item changes no count, Clear()
    // reports no single removals, and clearing an empty list reports nothing.
    EXPECT_THAT(seen, ElementsAre(0, 1, 2, 80, 1, 0));
    EXPECT_THROW(list.RemoveAt(0), std::out_of_range);
}

TEST_F(RxTest, AnIntervalKeepsItsBeatAndSkipsAnAbsence) {
    group += Record(Observables::Interval(0.25, TimeKind::Real));
    RunFrames(300);
    // A beat is 7.5 frames, so 10 s hold 40. Counting each beat from the frame that served the
    // last would stretch it to 8 frames and give 37.
    EXPECT_EQ(seen.size(), 40u);
    Time::Skip(3600);
    RunFrames(3);
    // The skipped hour held 14,400 beats, of which one is made up.
    EXPECT_EQ(seen.size(), 41u);
}

// Timers sleep between their beats; they must still wake in the frame the rule says, whatever the clocks do, and
// keep their place among the other callbacks of their phase.
TEST_F(RxTest, SleepingTimersWakeOnTheirBeatInTheirPlace) {
    Subscription beat = Observables::Timer(1, 0.5, TimeKind::Game).Subscribe([this](int) { seen.push_back(1); });
    group += Engine::OnFrame(FramePhase::Continue, [this] {
        if (!seen.empty() && seen.back() == 1) seen.push_back(2);
    });
    group += Observables::Timer(2, TimeKind::Real).Subscribe([this](int) { seen.push_back(3); });
    Time::SetTimeScale(0.5);
    // At half speed the game timer's 1 s takes 60 frames, the same as the real timer's 2 s.
    RunFrames(59);
    EXPECT_THAT(seen, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));
    // A slower game clock holds the next beat back; a faster one brings it on.
    RunFrames(29);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));
    Time::SetTimeScale(4);
    // 29 slow frames brought 0.483 s of the 0.5 s. Three fast ones add 0.4 s, enough for this beat
    // but not the next.
    RunFrames(3);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 1, 2));
    Time::SetTimeScale(1);
    beat.Dispose();

    // An absence wakes a real-time timer in the first frame after it.
    group += Record(Observables::Timer(60, TimeKind::Real));
    RunFrames(3);
    Time::Skip(60);
    // Skipping time fires nothing by itself; the timer waits for a frame.
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 1, 2));
    RunFrames(1);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 1, 2, 0, Done));
}

TEST_F(RxTest, DelayedValuesKeepTheirOrderAndStopWithTheSubscription) {
    const Subject<int> source;
    group += Record(source.Take(2).Delay(0.5));
    Subscription dropped = Record(source.DelayFrame(2));
    source.OnNext(1);
    source.OnNext(2);
    // Its two values are still waiting at this point and must be dropped with it.
    dropped.Dispose();
    RunFrames(14);
    EXPECT_THAT(seen, IsEmpty());
    RunFrames(1);
    // Half a second is 15 frames, and the end is delayed along with the values, so it cannot
    // overtake them.
    EXPECT_THAT(seen, ElementsAre(1, 2, Done));
}

}  // namespace
