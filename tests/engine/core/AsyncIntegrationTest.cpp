/*
 * Runs coroutines, reactive values, tweens, curves and splines together on one described object.
 * DESCRIBE lists the fields that DeepCopy carries over, and the copy must come without listeners.
 * The second test lets every kind of waiting settle for a few frames and then demands that further
 * frames allocate nothing.
 */
#include "engine/core/Curve.h"
#include "engine/core/Spline.h"
#include "engine/core/async/Task.h"
#include "engine/core/reflection/DeepCopy.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/ReactiveCollection.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "engine/core/tween/Tween.h"
#include "support/EngineFixture.h"

namespace {

struct Act : Object {
    REFLECTED(Act);

    Task<> Perform() {
        while (true) {
            co_await NextFrame();
            // Only the first pass changes the value; later ones set an equal one, which notifies
            // nobody.
            fans.SetValue(3);
            co_await EndOfFrame();
        }
    }

    ReactiveProperty<int> fans;
    ReactiveCollection<std::string> songs;
    Ease ease = Ease::Linear;
    Curve volume;
    Spline route;
};

DESCRIBE(Act) {
    type.Field("fans", &Act::fans).Field("songs", &Act::songs).Field("ease", &Act::ease);
    type.Field("volume", &Act::volume).Field("route", &Act::route);
}

using AsyncIntegrationTest = EngineFixture;

TEST_F(AsyncIntegrationTest, DescribedFieldsAreCopiedWithoutTheirListeners) {
    Act act;
    act.fans.SetValue(12);
    act.songs.Add("Encore");
    act.ease = Ease::OutBack;
    act.volume = Curve::EaseInOut();
    act.route = Spline::Polyline({{0, 0, 0}, {3, 0, 0}}, true);
    // Changes() does not emit the current value, or subscribing would already fail the test.
    const Subscription listener = act.fans.Changes().Subscribe([] { ADD_FAILURE(); });

    const auto copy = DeepCopy(act);
    EXPECT_EQ(copy->fans.Value(), 12);
    EXPECT_EQ(copy->songs.Items(), act.songs.Items());
    EXPECT_EQ(copy->ease, act.ease);
    EXPECT_EQ(copy->volume, act.volume);
    // Closed, the line runs 3 out and 3 back.
    EXPECT_EQ(copy->route.Length(), 6);
    copy->fans.SetValue(0);
}

#if __has_feature(address_sanitizer)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));

TEST_F(AsyncIntegrationTest, WaitingAndAnimatingAllocateNothing) {
    // Static, because the hooks are plain function pointers and their lambdas cannot capture; per
    // thread, so that other threads' allocations stay out.
    static thread_local int allocations = 0;
    ASSERT_TRUE(__sanitizer_install_malloc_and_free_hooks([](const volatile void*, std::size_t) { ++allocations; },
                                                          [](const volatile void*) {}));
    Act act;
    act.Perform().Forget();
    const Task<> waits = WhenAll(Delay(100), WaitUntil([] { return false; }));
    Observables::Interval(0.1).Where([](int tick) { return tick > 2; }).Subscribe([] {}).AddTo(act);
    Observables::EveryValueChanged([&] { return act.ease; }).Subscribe([] {}).AddTo(act);
    Tweens::Sequence(act).Append(Tweens::Value(act, 0.0f, 1, 0.2f, [](float) {})).SetLoops(Tween::Forever);
    RunFrames(3);
    // Setting up must have allocated, which proves that the hook counts; the exchange also
    // restarts the count at zero.
    ASSERT_GT(std::exchange(allocations, 0), 0);
    RunFrames(30);
    EXPECT_EQ(allocations, 0);
}
#endif

}  // namespace
