/*
 * Tests clip playback from the parsing of key tracks up to many players sharing one frame. Most
 * tests write small XML clips, play them on a figure with two mirrored arms, advance simulated
 * frames of a thirtieth of a second and then read the pose. Between them they cover fades, end
 * events, resting, culling, pausing, animator states and parent constraints. The last tests fix
 * the order in which players, tweens and callbacks take their turns, even while an end event
 * changes the set of players.
 */
#include <bit>

#include "engine/animation/Animator.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/core/Time.h"
#include "engine/core/tween/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Template.h"
#include "support/EngineFixture.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

// The part LeftArm is mirrored in X, which also yields a RightArm. The left arm rests at (-2, 0,
// 0), so a height of 0 means that no clip is moving it.
class AnimationTest : public EngineFixture {
protected:
    AnimationTest() {
        WriteContent("figure.xml", R"(<node>
            <Animator/>
            <MeshRenderer><Part name="LeftArm" at="-2 0 0" mirror="X"><Box/></Part></MeshRenderer>
        </node>)");
        player = Template<AnimationPlayer>("figure").Instantiate();
        arm = player->Node().Find("LeftArm");
    }

    // Clips last one second and ease linearly, so a track from 0 to 1 has the value of the seconds
    // played. That is what lets the tests below compare heights with times.
    Asset<AnimationClip> Clip(const std::string& name, const std::string& tracks, bool loop = false) {
        WriteContent(name + ".xml", fmt::format("<Clip length='1' ease='Linear' loop='{}'>\n{}</Clip>", loop, tracks));
        return Asset<AnimationClip>(name);
    }
    // Lifts the left arm by the clip's time.
    Asset<AnimationClip> Rise(bool loop = false) {
        // The two variants have separate names, so a test can use both without one overwriting the
        // file of the other.
        return Clip(loop ? "loop" : "rise", "<Track of='LeftArm' move='0 | 1: 0 1 0'/>", loop);
    }
    float Height() const { return arm->LocalPosition().y; }
    // A camera that has the figure out of view from the next frame on.
    Ref<SceneObject> LookAway() {
        const Ref<SceneObject> eye = SceneObject::Create("Camera");
        eye->AddComponent<Camera>();
        eye->SetPosition({0, 0, 50});
        // One frame has to pass before the figure counts as out of view. The scene keeps the
        // camera, so callers may ignore the returned reference.
        RunFrames();
        return eye;
    }

    Ref<AnimationPlayer> player;
    Ref<SceneObject> arm;
};

TEST_F(AnimationTest, KeysAreSpreadTimedEasedAndLooped) {
    // Untimed keys are spread evenly between their timed neighbours: in "0 | 1 | 0.4: 3" the 1
    // falls at 0.2, so 0.3 gives 2. A loop adds the way back to the first key, so "0 | 4" peaks at
    // 0.5 and is down to 2 at 0.75; -0.25 wraps to that same point. Outside the keys the nearest
    // one holds, and of two keys at the same time the later wins. InQuad at half time gives 0.25 *
    // 4 = 1.
    const struct {
        const char* keys;
        bool loop;
        float time, value;
    } cases[] = {
        {"0 | 4 | 0", false, 0.25f, 2},
        {"0 | 4", true, 0.75f, 2},
        {"0 | 4", true, -0.25f, 2},
        {"0.5: 1 | 3", false, 0.2f, 1},
        {"0 | 1 | 0.4: 3", false, 0.3f, 2},
        {"0 | 0.4: 3", false, 9, 3},
        {"0 | 4 InQuad", false, 0.5f, 1},
        {"0 | 0.5: 0 | 0.5: 7", false, 0.5f, 7},
        {"5", false, 0.5f, 5},
    };
    int number = 0;
    for (const auto& [keys, loop, time, value] : cases) {
        const auto clip = Clip(std::to_string(++number), fmt::format("<Track move='{}'/>", keys), loop);
        EXPECT_NEAR(clip->Sample(clip->Curves()[0], time).y, value, 1e-4f) << keys;
    }
}

TEST(BusyStatesTest, KeepsItsOrderWhenItOutgrowsItsOwnRoomAndAfter) {
    const auto clip = std::make_shared<AnimationClip>();
    std::vector<std::unique_ptr<AnimationState>> states;
    std::vector<AnimationState*> expected;
    BusyStates list;
    // Each place is at most the size so far, and together they cover the front, the middle and the
    // end. The plain vector gets the same inserts and serves as the model to compare with.
    for (const int place : {0, 0, 1, 3, 2, 5, 0}) {
        AnimationState* const state = states.emplace_back(std::make_unique<AnimationState>(clip)).get();
        expected.insert(expected.begin() + place, state);
        // The iterator is taken anew for each insert, since growing may move the elements.
        list.Insert(list.begin() + place, state);
        EXPECT_EQ(std::vector(list.begin(), list.end()), expected);
    }
    // Shorten keeps the given number of elements from the front, and the next insert at the end
    // must land right behind them.
    list.Shorten(1);
    list.Insert(list.end(), states[0].get());
    EXPECT_EQ(std::vector(list.begin(), list.end()), std::vector({expected[0], states[0].get()}));
}

// A limb's turn takes the sine and cosine of each angle at once; the pose must be the one that each alone gives.
TEST(AnimationMathTest, SineAndCosineTogetherAreTheSameAsEachAlone) {
    // Bits are compared because == would accept 0 for -0.
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    for (float angle = -4000; angle < 4000; angle += 0.37f) {
        // The first value is half the angle in radians, from degrees: 90 gives Pi / 4. The others
        // add tiny angles and large ones with uneven bits.
        for (const float half : {angle * Math::Pi / 360, angle * 1e-6f, std::nextafter(angle, 0.0f)}) {
            float sine = 0, cosine = 0;
            sincosf(half, &sine, &cosine);
            ASSERT_EQ(bits(sine), bits(sinf(half))) << half;
            ASSERT_EQ(bits(cosine), bits(cosf(half))) << half;
        }
    }
}

TEST_F(AnimationTest, BadClipsAreReported) {
    int number = 0;
    // In turn: a value that is no number, times that run backwards, a time past the clip's length,
    // and keys without a field to drive. Each error has to name the clip's file.
    for (const char* track : {"<Track move='0 | x'/>", "<Track move='0.6: 0 | 0.2: 1'/>", "<Track move='0 | 2: 1'/>",
                              "<Track keys='1'/>"}) {
        EXPECT_THAT([&] { Clip(std::to_string(++number), track).Get(); }, ThrowsMessage<DataError>(HasSubstr(".xml:")))
            << track;
    }
    // A missing limb is reported once, not in each of the three frames, and an optional one is not
    // reported at all.
    player->Play(Clip("typo", "<Track of='Tail' move='1'/><Track of='Hat' move='1' optional='true'/>"));
    RunFrames(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Tail")));
}

TEST_F(AnimationTest, DrivesMirroredLimbsAndFields) {
    player->Play(Clip("all", R"(<Track of="LeftArm" turn="10 20 30" move="1 2 3" mirror="0"/>
        <Track field="MeshRenderer.material.grey" keys="0 | 1"/><Track field="MeshRenderer.color" keys="#000 | #f00"/>
        <Track of="RightArm" field="active" keys="true | false"/>)"));
    // Runs past the end of the clip, so every track stands at its last key.
    RunSeconds(1.1);
    const Ref<SceneObject> right = player->Node().Find("RightArm");
    EXPECT_NEAR(glm::dot(arm->LocalRotation(), Math::Euler({10, 20, 30})), 1, 1e-5f);
    // Mirroring in X keeps the turn about X and negates those about Y and Z. The position is
    // expected unmirrored here.
    EXPECT_NEAR(glm::dot(right->LocalRotation(), Math::Euler({10, -20, -30})), 1, 1e-5f);
    EXPECT_EQ(right->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(right->ActiveSelf());
    EXPECT_EQ(player->GetComponent<MeshRenderer>()->GetMaterial().grey, 1);
    EXPECT_EQ(player->GetComponent<MeshRenderer>()->GetColor(), (Color{1, 0, 0}));
}

TEST_F(AnimationTest, ACrossFadeSurvivesBeingAskedForEveryFrameAndRestoresTheRest) {
    player->Play(Clip("up", "<Track of='LeftArm' move='0 4 0'/>", true));
    const auto other = Clip("other", "<Track scale='2'/>", true);
    const auto fade = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            player->Play(other, 1);
            RunFrames();
        }
    };
    // Asking for the clip that is already fading in must not restart its fade. After 15 of 30
    // frames both clips weigh one half: the height is 4 / 2 and the scale lies midway between 1
    // and 2.
    fade(15);
    EXPECT_NEAR(Height(), 2, 0.01f);
    EXPECT_NEAR(player->Node().LocalScale().x, 1.5f, 0.01f);
    // With 31 frames the fade is over. The new clip has no track for the arm, so the arm must be
    // back exactly where it rested, not where the old clip left it.
    fade(16);
    EXPECT_EQ(arm->LocalPosition(), Vector3(-2, 0, 0));
}

// A new fade takes its share from every clip that still shows: one that holds its last pose, one that is fading in,
// and none from those faded out long ago.
TEST_F(AnimationTest, AFadeTakesItsShareFromAllThatStillShow) {
    const auto idle = Clip("idle", "<Track scale='2'/>", true);
    const auto up = Clip("up", "<Track of='LeftArm' move='0 4 0'/>", true);
    const auto grow = Clip("grow", "<Track scale='3'/>", true);
    const Ref<AnimationState> idling = player->Play(idle);
    RunFrames();
    // Played without a fade, this takes all the weight from idling at once. After 1.2 seconds it
    // has ended, yet it still holds its last pose with its full weight.
    const Ref<AnimationState> rising = player->Play(Rise());
    RunSeconds(1.2);
    EXPECT_FALSE(rising->IsPlaying());
    const Ref<AnimationState> upping = player->Play(up, 1);
    RunSeconds(0.5);
    // At this point rising and upping weigh one half each. As growing comes in, both shrink by the
    // same factor and the sum stays 1. After 20 more frames each is at about 0.5 * (1 - 20 / 30) =
    // 0.17.
    const Ref<AnimationState> growing = player->Play(grow, 1);
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames();
        EXPECT_NEAR(rising->Weight() + upping->Weight() + growing->Weight(), 1, 1e-5f);
        EXPECT_NEAR(rising->Weight(), upping->Weight(), 1e-5f);
        EXPECT_EQ(idling->Weight(), 0);
    }
    EXPECT_GT(rising->Weight(), 0.1f);
    EXPECT_FALSE(idling->IsPlaying());
}

// A figure that cycles through clips keeps every one it played; those left idle must come back as they were asked to.
TEST_F(AnimationTest, ClipsLeftIdleComeBackWhenPlayedOrSetAgain) {
    const auto up = Clip("up", "<Track of='LeftArm' move='0 4 0'/>", true);
    const auto grow = Clip("grow", "<Track scale='2'/>", true);
    const auto rise = Rise();
    const Ref<AnimationState> rising = player->Play(rise);
    RunSeconds(0.5);
    player->Play(up);
    RunFrames();
    player->Play(grow);
    RunFrames(2);
    // The clip now playing does not drive the arm, so it must have returned to its rest height,
    // although two earlier clips moved it.
    EXPECT_EQ(Height(), 0);

    // Faded back in, among idle states before and after it.
    player->Play(up, 1);
    RunSeconds(0.5);
    EXPECT_NEAR(Height(), 2, 0.1f);
    EXPECT_NEAR(player->Node().LocalScale().x, 1.5f, 0.1f);
    RunSeconds(0.6);
    EXPECT_EQ(Height(), 4);
    EXPECT_EQ(player->Node().LocalScale().x, 1);

    // Its time set while it was idle, and ended at once since it does not loop.
    rising->SetNormalizedTime(0.25f);
    // Playing an idle clip starts it from the beginning, whatever time was set on it before. The
    // player reuses the state it already has for the clip, which is why rising sees the reset.
    player->Play(rise);
    EXPECT_EQ(rising->Time(), 0);
    rising->SetNormalizedTime(0.25f);
    rising->Stop();
    RunFrames();
    EXPECT_FLOAT_EQ(Height(), 0.25f);
    // Setting a time on a state must show its pose in the next frame even after the whole player
    // was stopped.
    player->Stop();
    rising->SetNormalizedTime(0.75f);
    RunFrames();
    EXPECT_FLOAT_EQ(Height(), 0.75f);
}

TEST_F(AnimationTest, EndEventsPlayOneClipThereAndBackWithoutEnd) {
    for (const bool loop : {false, true}) {
        const auto clip = Rise(loop);
        int rounds = 0;
        // Declared as std::function, not auto, so that the lambda can name itself. Starting at 0,
        // the clip turns round at 0.95 and again at 0.05, so a full round takes about 1.8 seconds.
        // After 1.5 seconds it is on its way down near 0.45, and within 4.5 seconds forward has
        // run three times.
        std::function<void()> forward = [&] {
            ++rounds;
            player->SetSpeed(1);
            const Ref<AnimationState> state = player->Play(clip, 0.3f);
            state->SetEndEvent(
                [&, state] {
                    state->SetEndEvent(forward, 0.05f);
                    player->SetSpeed(-1);
                },
                0.95f);
        };
        forward();
        RunSeconds(1.5);
        EXPECT_NEAR(Height(), 0.45f, 0.06f);
        RunSeconds(3);
        EXPECT_EQ(rounds, 3);
    }
}

TEST_F(AnimationTest, SkippingHoldsTheLastPoseWithoutTheEndEvent) {
    const Ref<AnimationState> state = player->Play(Rise());
    state->SetEndEvent([] { ADD_FAILURE(); });
    RunFrames(3);
    // Jumping to the end is not the same as playing up to it: the pose is taken over, but the
    // event must stay silent.
    state->SetNormalizedTime(1);
    state->Stop();
    RunSeconds(2);
    EXPECT_EQ(Height(), 1);
    EXPECT_FALSE(state->IsPlaying());
}

TEST_F(AnimationTest, ARestingPlayerHoldsItsPoseAndGoesOnFromThereOnceWokenOrReenabled) {
    player->Play(Rise());
    RunSeconds(0.25);
    // While the player rests, the height is compared exactly, since even one frame of playback
    // would change it. After waking, the tolerance allows for seconds that are no whole number of
    // frames.
    const float rested = Height();
    player->SetResting(true);
    RunSeconds(0.25);
    EXPECT_EQ(Height(), rested);
    // Enabled again while it rests, it still waits.
    player->SetEnabled(false);
    player->SetEnabled(true);
    RunSeconds(0.25);
    EXPECT_EQ(Height(), rested);

    player->SetResting(false);
    RunSeconds(0.25);
    EXPECT_NEAR(Height(), rested + 0.25f, 0.05f);
}

TEST_F(AnimationTest, AnEndEventMayDestroyThePlayer) {
    const Ref<AnimationState> state = player->Play(Rise());
    // The player is destroyed from inside its own update, so nothing of it may be used after the
    // event returns. The state goes with it, and the reference to it turns false.
    state->SetEndEvent([&] { player->Node().DestroyImmediate(); });
    RunSeconds(1.2);
    EXPECT_FALSE(state);
}

TEST_F(AnimationTest, ALoopsEndEventStaysUntilItIsReplacedOrAnotherClipPlays) {
    const auto loop = Rise(true);
    const auto other = Clip("other", "<Track move='0 | 1: 0 0 1'/>", true);
    // In 3.5 seconds the one-second loop passes its end three times. A handler that throws stays
    // in place and is reported each time. One that sets a new event or plays another clip is
    // called just once.
    const struct {
        const char* does;
        int calls;
    } cases[] = {{"nothing", 3}, {"throws", 3}, {"replaces", 1}, {"plays", 1}, {"replaces and plays", 1}};
    for (const auto& [does, calls] : cases) {
        SCOPED_TRACE(does);
        const Ref<AnimationState> state = player->Play(loop);
        // The loop may still be running from the previous case, and Play does not rewind a clip
        // that is playing, so the time is reset here.
        state->SetTime(0);
        int called = 0;
        const std::string action = does;
        state->SetEndEvent([&] {
            ++called;
            if (action == "throws") throw std::runtime_error("on purpose");
            if (action.starts_with("replaces")) state->SetEndEvent([] {});
            if (action.ends_with("plays")) player->Play(other);
        });
        RunSeconds(3.5);
        EXPECT_EQ(called, calls);
        if (action == "throws") EXPECT_THAT(TakeErrors(), testing::SizeIs(3));
        // Play drops the end event even when the same clip is already running; otherwise the next
        // pass would add a call. It also keeps a handler from outliving the locals it refers to.
        player->Play(loop);
        RunSeconds(1.2);
        EXPECT_EQ(called, calls);
    }
}

TEST_F(AnimationTest, ALimbThatIsGoneIsLeftAloneAndTheRestPlaysOn) {
    player->Play(Clip("wave", "<Track of='LeftArm' move='0 | 1: 0 1 0'/><Track move='0 | 1: 0 0 1'/>"));
    RunSeconds(0.5);
    arm->DestroyImmediate();
    RunSeconds(0.6);
    // The track of the destroyed arm must neither stop the other track nor report an error.
    EXPECT_EQ(player->Node().LocalPosition().z, 1);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(AnimationTest, AFigureOutOfViewCatchesUpWhenItIsSeen) {
    const Ref<SceneObject> eye = LookAway();
    player->Play(Rise());
    RunSeconds(2);
    // Time goes on unseen and the clip is long over, but the arm was not moved. The first frame
    // that sees the figure must show the final pose, not start the clip from 0.
    EXPECT_EQ(Height(), 0);
    // Already in the frame that sees it: that frame is drawn.
    eye->SetPosition({0, 0, -50});
    RunFrames(1);
    EXPECT_EQ(Height(), 1);
}

TEST_F(AnimationTest, WithoutItsFigureOutOfViewThePlayerMovesTheLimbsAgain) {
    LookAway();
    player->Play(Rise());
    RunSeconds(2);
    EXPECT_EQ(Height(), 0);
    // Without a renderer nothing can be out of view, so the limbs must no longer wait to be seen.
    player->GetComponent<MeshRenderer>()->DestroyComponentImmediate();
    RunFrames(2);
    EXPECT_EQ(Height(), 1);
}

TEST_F(AnimationTest, OutOfViewOnlyTheLimbsRest) {
    LookAway();
    player->Play(Clip("walk", "<Track of='LeftArm' move='0 | 1: 0 1 0'/><Track move='0 | 1: 0 0 1'/>"));
    RunSeconds(2);
    EXPECT_EQ(Height(), 0);
    // The player's own node is still moved out of view; if it rested too, a figure could never
    // walk into sight.
    EXPECT_EQ(player->Node().LocalPosition().z, 1);
}

// A paused game holds the figures that follow its clock, in the same frame as those of the interface that play on.
TEST_F(AnimationTest, APauseHoldsOnlyThePlayersOnTheGamesClock) {
    WriteContent("menu.xml", "<node><AnimationPlayer unscaledTime='true'/></node>");
    const auto slide = Clip("slide", "<Track move='0 | 1: 1 0 0'/>");
    const Ref<AnimationPlayer> menu = Template<AnimationPlayer>("menu").Instantiate();
    const Ref<AnimationPlayer> second = Template<AnimationPlayer>("figure").Instantiate();
    // The unscaled player stands between two on the game's clock, so the choice of clock must be
    // made for each player and not once for the frame.
    for (const auto& each : {player, menu, second}) each->Play(slide);
    Time::SetTimeScale(0);
    RunSeconds(0.5);
    EXPECT_EQ(player->Node().LocalPosition().x, 0);
    EXPECT_EQ(second->Node().LocalPosition().x, 0);
    EXPECT_NEAR(menu->Node().LocalPosition().x, 0.5f, 0.05f);
}

TEST_F(AnimationTest, AnAnimatorFollowsItsParametersAndReturnsFromATrigger) {
    // Called only to write the files; the animator finds the clips by name.
    for (const char* name : {"cheer", "carry", "idle"}) Clip(name, "<Track move='0 | 1'/>", true);
    // States are tried from the top, and the last one has no condition, so it is the fallback. A
    // trigger state plays once through, even with a looping clip, before the conditions decide
    // again.
    WriteContent("waiter.xml", R"(<node><Animator>
        <State clip="cheer" trigger="cheer"/><State clip="carry" when="!idle load>2" speed="pace"/><State clip="idle"/>
    </Animator></node>)");
    const Ref<Animator> waiter = Template<Animator>("waiter").Instantiate();
    const auto after = [&](double seconds) {
        RunSeconds(seconds);
        return waiter->Current()->Clip().Name();
    };
    EXPECT_EQ(after(0.1), "idle");
    waiter->SetInteger("load", 3);
    waiter->SetFloat("pace", 2);
    EXPECT_EQ(after(0.1), "carry");
    EXPECT_EQ(waiter->Current()->Speed(), 2);
    waiter->SetTrigger("cheer");
    waiter->SetBool("idle", true);
    // 0.9 seconds are still within the one-second clip; 0.3 more end it. As idle is now set, carry
    // is ruled out although load is still 3.
    EXPECT_EQ(after(0.9), "cheer");
    EXPECT_EQ(after(0.3), "idle");
}

TEST_F(AnimationTest, AConstraintBlendsTheSourcesThatAreLeft) {
    const Ref<SceneObject> table = SceneObject::Create("Table");
    table->SetPosition({6, 0, 0});
    const auto tray = SceneObject::Create("Tray")->AddComponent<ParentConstraint>();
    tray->SetSource(0, {arm, 0.75f});
    tray->SetSource(1, {table, 0.25f});
    RunFrames();
    // 0.75 * -2 + 0.25 * 6 = 0. Once the table is gone, the arm's weight counts as the whole and
    // the tray sits at -2, not at -1.5.
    EXPECT_FLOAT_EQ(tray->Node().Position().x, 0);
    table->DestroyImmediate();
    RunFrames();
    EXPECT_FLOAT_EQ(tray->Node().Position().x, -2);
}

// Other work of the phase that sees the limbs, or moves them itself, must find each player where its own callback
// would have been: after those enabled before it subscribed, before those enabled after it.
TEST_F(AnimationTest, PlayersTakeTheirTurnsAmongTweensAndCallbacksInTheOrderTheyCame) {
    const struct {
        // p: a player comes and plays; c: a frame callback notes who has moved; t: a tween does the same;
        // d and e: the player of that number is disabled, or enabled again.
        const char* steps;
        // One group for each callback or tween, with a digit for each player: 1 if it had already
        // moved. Enabling puts a player at the end of the order, so in "ppcd0e0" player 0 moves
        // after the callback and the result is "01".
        const char* seen;
    } cases[] = {
        {"ppc", "11"},         {"cpp", "00"},     {"pcp", "10"},     {"ptp", "10"},
        {"pcptp", "100 110"},  {"pd0e0pc", "11"}, {"ppcd0e0", "01"}, {"ppd0cpe0c", "010 111"},
        {"ptd0e0pc", "00 11"},
    };
    for (const auto& [steps, seen] : cases) {
        SCOPED_TRACE(steps);
        Restart();
        const auto clip = Rise(true);
        std::vector<Ref<AnimationPlayer>> players;
        std::string noted;
        const auto note = [&] {
            if (!noted.empty()) noted += ' ';
            // Only one frame is run, so any height above 0 means that the player has moved in it.
            for (const auto& each : players) noted += each->Node().Find("LeftArm")->LocalPosition().y > 0 ? '1' : '0';
        };
        std::vector<Subscription> callbacks;
        std::vector<Tween> tweens;
        for (const char* step = steps; *step; ++step) {
            if (*step == 'p') {
                players.push_back(Template<AnimationPlayer>("figure").Instantiate());
                players.back()->Play(clip);
            } else if (*step == 'c') {
                callbacks.push_back(Engine::OnFrame(FramePhase::Animation, note));
            } else if (*step == 't') {
                // The tween belongs to the first player, so a t needs a p somewhere before it.
                tweens.push_back(Tweens::Progress(*players.front(), 10, [&](float) { note(); }));
            } else {
                // The digit after d or e is the player's index, and the extra step skips it.
                players.at(step[1] - '0')->SetEnabled(*step == 'e');
                ++step;
            }
        }
        RunFrames();
        EXPECT_EQ(noted, seen);
    }
}

TEST_F(AnimationTest, AnEndEventMayEnableDisableAndDestroyPlayersOfTheSameFrame) {
    const auto loop = Rise(true);
    const auto height = [](const Ref<AnimationPlayer>& of) { return of->Node().Find("LeftArm")->LocalPosition().y; };
    const Ref<AnimationPlayer> before = Template<AnimationPlayer>("figure").Instantiate();
    const Ref<AnimationPlayer> firing = Template<AnimationPlayer>("figure").Instantiate();
    const Ref<AnimationPlayer> after = Template<AnimationPlayer>("figure").Instantiate();
    const Ref<AnimationPlayer> gone = Template<AnimationPlayer>("figure").Instantiate();
    for (const auto& each : {before, after, gone}) each->Play(loop);
    Ref<AnimationPlayer> fresh;
    float afterAtTheEvent = -1;
    firing->Play(loop)->SetEndEvent(
        [&] {
            // The looping clip fires again on each pass, but the changes may be made only once.
            if (fresh) return;
            // This player comes after the firing one and has not moved yet in this frame, so the
            // height is that of the frame before.
            afterAtTheEvent = height(after);
            after->SetEnabled(false);
            before->Node().DestroyImmediate();
            gone->Node().DestroyImmediate();
            fresh = Template<AnimationPlayer>("figure").Instantiate();
            fresh->Play(loop);
        },
        0.5f);
    ASSERT_TRUE(RunUntil([&] { return bool(fresh); }));
    EXPECT_GT(afterAtTheEvent, 0);
    // The one disabled later in the list did not move in that frame, the one enabled by the event did.
    EXPECT_EQ(height(after), afterAtTheEvent);
    // The player created by the event joins the end of the running frame and already takes one
    // step in it.
    EXPECT_NEAR(height(fresh), 1.0f / 30, 1e-5f);
    EXPECT_FALSE(before);
    EXPECT_FALSE(gone);
    const float firingAt = height(firing);
    RunFrames(2);
    EXPECT_EQ(height(after), afterAtTheEvent);
    EXPECT_NEAR(height(fresh), 3.0f / 30, 1e-5f);
    EXPECT_NEAR(height(firing), firingAt + 2.0f / 30, 1e-5f);
    after->SetEnabled(true);
    RunFrames();
    // Enabled again, it goes on from the pose it held and does not catch up on the frames it
    // missed.
    EXPECT_NEAR(height(after), afterAtTheEvent + 1.0f / 30, 1e-5f);
}

}  // namespace
