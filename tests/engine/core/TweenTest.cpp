/*
 * Checks tweens by moving the value of a Dial over hand-run frames and comparing it with the value
 * worked out for that time. After advances the clock and returns the dial's value, and Note
 * records callbacks in a trace. The tests go from easing curves through delays, loops, hiding and
 * sequences to kills, destroyed owners, awaiting and streams.
 */
#include "engine/core/Time.h"
#include "engine/core/async/Task.h"
#include "engine/core/tween/Tween.h"
#include "support/EngineFixture.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr float Close = 1e-3f;

struct Dial : Object {
    // The ease is linear, so expected values are plain fractions of the way. The value is read
    // through the getter when the tween starts, not when it is made.
    Tween TurnTo(float to, float seconds) {
        return Tweens::To(
                   *this, [this] { return value; }, [this](float next) { value = next; }, to, seconds)
            .SetEase(Ease::Linear);
    }

    float value = 0;
};

class TweenTest : public EngineFixture {
protected:
    // Splits the time into four equal frames, so a tween is seen in mid-course and ends may fall
    // between calls. Returns 0 once a test has destroyed the dial.
    float After(double seconds) {
        engine->RunFrame(seconds / 4);
        engine->RunFrame(seconds / 4);
        engine->RunFrame(seconds / 4);
        engine->RunFrame(seconds / 4);
        return dial ? dial->value : 0;
    }

    auto Note(const char* what) {
        return [this, what] { trace.emplace_back(what); };
    }

    std::unique_ptr<Dial> dial = std::make_unique<Dial>();
    std::vector<std::string> trace;
};

TEST(EaseTest, EveryCurveIsContinuousFromZeroToOne) {
    for (const Ease ease : Enum::Values<Ease>()) {
        for (int step = 0; step < 1000; ++step) {
            const float t = static_cast<float>(step) / 1000;
            // Neighbouring samples lie a thousandth apart, so a jump above 0.05 anywhere on a
            // curve fails.
            ASSERT_NEAR(Eased(ease, t), Eased(ease, t + 0.001f), 0.05f) << Enum::Name(ease) << " at " << t;
        }
    }
    EXPECT_NEAR(Eased(Ease::OutQuad, 0.5f), 0.75f, Close);
    EXPECT_NEAR(Eased(Ease::InOutCubic, 0.25f), 0.0625f, Close);
    // This curve and the elastic one overshoot, so values above 1 are right: here 1 - 2.70158 / 8
    // + 1.70158 / 4 = 1.0877.
    EXPECT_NEAR(Eased(Ease::OutBack, 0.5f), 1.0877f, Close);
    EXPECT_NEAR(Eased(Ease::OutBounce, 0.5f), 0.7656f, Close);
    EXPECT_NEAR(Eased(Ease::OutElastic, 0.15f), 1.3536f, Close);
}

TEST_F(TweenTest, StartsAfterItsDelayFromTheValueThenAndEndsExactly) {
    const Tween tween = dial->TurnTo(0.1f, 1).SetDelay(1).OnStart(Note("start")).OnComplete(Note("complete"));
    After(0.5);
    // Changed during the delay, so the tween must start from here. After 1.5 seconds it is halfway
    // from 10.1 to 0.1, at 5.1.
    dial->value = 10.1f;
    EXPECT_NEAR(After(1), 5.1f, Close);
    // Compared exactly: the last step has to land on the target itself, without rounding left
    // over.
    EXPECT_EQ(After(0.5), 0.1f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(trace, ElementsAre("start", "complete"));
}

TEST_F(TweenTest, LoopTypes) {
    // At 1.25 seconds the second loop is a quarter done, which is 2 of 8. Restart shows 2, Yoyo
    // comes back to 8 - 2 = 6, and Incremental builds on the first loop with 8 + 2 = 10.
    const std::tuple<LoopType, float, float> cases[] = {
        {LoopType::Restart, 2, 8}, {LoopType::Yoyo, 6, 0}, {LoopType::Incremental, 10, 16}};
    for (const auto& [type, midway, end] : cases) {
        dial->value = 0;
        dial->TurnTo(8, 1).SetLoops(2, type);
        EXPECT_NEAR(After(1.25), midway, Close);
        EXPECT_EQ(After(1), end);
    }
}

// Hidden, it shows nothing; shown again, it stands where one that was shown all along does, to the bit, and has called
// what hears of its loops as often.
TEST_F(TweenTest, AHiddenTweenKeepsItsTimeAndShowsWhereItHasComeTo) {
    // Two loops of 0.3 seconds end while the tween is hidden, three end shortly after it is shown,
    // and the endless ones never do.
    const std::tuple<int, LoopType, bool> cases[] = {{Tween::Forever, LoopType::Yoyo, false},
                                                     {Tween::Forever, LoopType::Yoyo, true},
                                                     {3, LoopType::Incremental, false},
                                                     {2, LoopType::Restart, true}};
    for (const auto& [loops, type, heard] : cases) {
        SCOPED_TRACE(testing::Message() << loops << " loops, heard " << heard);
        Dial seen, unseen;
        int seenLoops = 0, unseenLoops = 0;
        const auto turn = [&](Dial& turned, int& looped) {
            const Tween tween = turned.TurnTo(8, 0.3f).SetLoops(loops, type);
            return heard ? tween.OnLoop([&looped] { ++looped; }) : tween;
        };
        turn(seen, seenLoops);
        const Tween hidden = turn(unseen, unseenLoops).SetHidden(true);
        After(0.37);
        EXPECT_EQ(unseen.value, 0);
        After(0.5);
        // Brings the value up to date within the call; the comparison below comes before any
        // further frame.
        hidden.SetHidden(false);
        EXPECT_EQ(unseen.value, seen.value);
        EXPECT_EQ(unseenLoops, seenLoops);
        After(0.37);
        EXPECT_EQ(unseen.value, seen.value);
    }
}

TEST_F(TweenTest, OnlyRealTimeTweensRunWhileTheGameIsFrozen) {
    // The scale stops game time altogether, while the delayed call on real time still comes due.
    Time::SetTimeScale(0);
    Tweens::DelayedCall(*dial, 0.5f, Note("game"));
    Tweens::DelayedCall(*dial, 0.5f, Note("real")).SetTimeKind(TimeKind::Real);
    After(1);
    EXPECT_THAT(trace, ElementsAre("real"));
}

TEST_F(TweenTest, ASequencePlaysInOrderEvenWithinOneFrameAndCanBeRestarted) {
    Dial other;
    // The dial turns during the first second, rests for one and turns again in the third, with the
    // other dial moving alongside at the start. The inserted callback falls into the rest, at 1.5,
    // and does not lengthen the whole.
    const Tween sequence = Tweens::Sequence(*dial)
                               .AppendCallback(Note("first"))
                               .Append(dial->TurnTo(10, 1))
                               .Join(other.TurnTo(4, 0.5f))
                               .AppendInterval(1)
                               .Append(dial->TurnTo(20, 1))
                               .AppendCallback(Note("last"))
                               .InsertCallback(1.5f, Note("middle"))
                               .SetAutoKill(false);
    EXPECT_EQ(sequence.Duration(), 3);
    EXPECT_NEAR(After(0.25), 2.5f, Close);
    EXPECT_NEAR(other.value, 2, Close);
    // Skips the remaining time but still runs the callbacks passed over, in order of their time.
    sequence.Complete();
    EXPECT_EQ(dial->value, 20);
    EXPECT_THAT(trace, ElementsAre("first", "middle", "last"));

    sequence.Restart();
    EXPECT_EQ(dial->value, 0);
    After(1.25);
    // At 2.5 seconds the second turn is halfway from 10 to 20. By then "first" and "middle" have
    // run again but "last" has not, making five entries.
    EXPECT_NEAR(After(1.25), 15, Close);
    EXPECT_EQ(trace.size(), 5u);
}

TEST_F(TweenTest, SequencesLoop) {
    // A pass takes one second, to 10 and then to 30. At 1.25 seconds Restart is a quarter into its
    // second pass, at 5, while Yoyo runs backwards at 0.75, at 20. A second later both run
    // forwards and stand at 5.
    for (const auto& [type, expected] : {std::pair(LoopType::Restart, 5), std::pair(LoopType::Yoyo, 20)}) {
        dial->value = 0;
        // The sequence never ends by itself; the subscription stops it at the end of each round,
        // before the next type uses the same dial.
        const Subscription loop = Tweens::Sequence(*dial)
                                      .Append(dial->TurnTo(10, 0.5f))
                                      .Append(dial->TurnTo(30, 0.5f))
                                      .SetLoops(Tween::Forever, type)
                                      .AsSubscription();
        EXPECT_NEAR(After(1.25), expected, Close);
        EXPECT_NEAR(After(1), 5, Close);
    }
}

TEST_F(TweenTest, KillByTargetReachesIntoSequencesAndSparesOthers) {
    Dial other;
    Tweens::Sequence(other).Append(dial->TurnTo(10, 1)).Join(other.TurnTo(10, 1));
    After(0.5);
    // The sequence belongs to the other dial, so only the part that turns this one is taken out.
    // The dial stays at 5 while the other goes on to 10.
    Tweens::Kill(*dial);
    EXPECT_FALSE(Tweens::IsTweening(*dial));
    EXPECT_NEAR(After(1), 5, Close);
    EXPECT_EQ(other.value, 10);

    dial->TurnTo(7, 1).OnComplete(Note("complete"));
    // With true, the tween jumps to its end and reports completion before it goes.
    Tweens::Kill(*dial, true);
    EXPECT_EQ(dial->value, 7);
    EXPECT_THAT(trace, ElementsAre("complete"));
}

TEST_F(TweenTest, DestroyingTheOwnerInMidStepSilencesItAndCancelsAwaiters) {
    const Task<> end = Tweens::Sequence(*dial)
                           .AppendCallback([this] { dial.reset(); })
                           .AppendCallback(Note("too far"))
                           .Append(dial->TurnTo(1, 1).OnKill(Note("killed")))
                           .OnComplete(Note("complete"))
                           .GetTask();
    // A second, separate tween on the same dial, whose setter would write to freed memory if it
    // were still stepped.
    dial->TurnTo(5, 1);
    After(1.2);
    EXPECT_TRUE(end.IsCanceled());
    EXPECT_TRUE(trace.empty());
}

TEST_F(TweenTest, AwaitersResumeOnCompletionAndOnAKill) {
    const auto play = [](Ref<Dial> turned) -> Task<float> {
        co_await turned->TurnTo(10, 0.5f);
        co_await turned->TurnTo(0, 1);
        co_return turned->value;
    };
    const Task<float> result = play(dial.get());
    After(1);
    // A kill resumes the awaiter normally instead of canceling it. The second turn is halfway from
    // 10 to 0, so the coroutine goes on and returns 5.
    Tweens::Kill(*dial);
    RunFrames();
    EXPECT_NEAR(result.Result(), 5, Close);
}

TEST_F(TweenTest, ACallbackMayRestartItsTweenAndABrokenSetterKillsIt) {
    // Declared before it is assigned because the callback refers to this handle in order to
    // restart the tween it belongs to.
    Tween tween;
    tween = dial->TurnTo(1, 0.25f).OnComplete([&] {
        trace.emplace_back("complete");
        // Each run takes 0.25 seconds, so the three completions fall at 0.25, 0.5 and 0.75, all
        // within the second run below.
        if (trace.size() < 3) tween.Restart();
    });
    Tweens::Progress(*dial, 1, [](float) { throw std::runtime_error("jammed"); });
    After(1);
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_FALSE(tween.IsActive());
    // One entry although several frames ran: the tween is killed at the first throw, so its setter
    // is not called again.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("jammed")));
}

TEST_F(TweenTest, AStreamPlaysOnlyWhileSubscribed) {
    std::vector<int> seen;
    const auto record = [&](int value) { seen.push_back(value); };
    const Observable<int> count = Tweens::Stream(0, 8, 1);
    const Subscription kept = count.Subscribe(record, Note("complete"));
    // Disposed of before any frame. Had it kept playing, its values would appear in seen next to
    // those of the kept subscription.
    count.Subscribe(record).Dispose();
    After(1);
    EXPECT_THAT(seen, ElementsAre(2, 4, 6, 8));
    EXPECT_THAT(trace, ElementsAre("complete"));
}

}  // namespace
