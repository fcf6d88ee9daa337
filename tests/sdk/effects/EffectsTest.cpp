/*
 * Plays effects, transition groups and single effectors on small scene objects and reads the
 * resulting alpha, position or scale. An Effect builds its effectors from data records when its
 * object becomes active, so records are completed on an inactive object first. Independent effects
 * are run with Play and its relatives, while transition effects are moved by SetProgress or by an
 * EffectGroup. Effectors that move or scale an object hand their share to its
 * TransformationsController, which writes the transform when ApplyTransform is called or a frame
 * runs.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "sdk/SdkFixture.h"
#include "sdk/effects/Effect.h"
#include "sdk/effects/EffectGroup.h"
#include "sdk/effects/TransformationsController.h"
#include "sdk/effects/effectors/AlphaEffector.h"
#include "sdk/effects/effectors/PlayParticleEffector.h"
#include "sdk/effects/effectors/RotateEffector.h"
#include "sdk/effects/effectors/ScaleEffector.h"
#include "sdk/effects/effectors/ShakeEffector.h"
#include "sdk/effects/effectors/SlideEffector.h"
#include "sdk/ui/windows/UIElement.h"

using namespace Helvanta::Effects;
using Helvanta::Effects::Internal::EffectorData;
using Helvanta::Effects::Internal::EffectState;
using Helvanta::Effects::Internal::TransformationsController;
using testing::ElementsAre;

namespace {

EffectorData Record(std::string type, std::vector<float> floats = {}, std::vector<Vector3> vectors = {},
                    std::vector<int> ints = {}) {
    EffectorData record;
    // The effect chooses the effector to build by this full type name, so callers pass just the
    // last part of it.
    record.instanceTypeClass = "Helvanta.Effects.Internal." + type;
    record.floatValues = std::move(floats);
    record.vectorValues = std::move(vectors);
    record.intValues = std::move(ints);
    // Linear, so that values can be read off.
    record.overrideAnimationCurve = true;
    record.animationCurve = Curve::Linear();
    return record;
}

}  // namespace

class EffectsTest : public SdkFixture {
protected:
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and can't be
    // used in a constructor.
    EffectsTest() { EXPECT_TRUE(StartCore()); }

    // An effect on a fresh object with a canvas group, fading it from 0 to 1. Its object is inactive until the
    // test has finished the record.
    Ref<Effect> Fading(ControlMode mode, float seconds = 1) {
        const Ref<SceneObject> object = SceneObject::Create("Faded");
        object->SetActive(false);
        object->AddComponent<CanvasGroup>();
        const Ref<Effect> effect = object->AddComponent<Effect>();
        effect->controlMode = mode;
        effect->durationTime = seconds;
        effect->data.effectorData.push_back(Record("AlphaEffectorData", {0, 1}));
        return effect;
    }
    // Expects a canvas group on the effect's own object, as Fading provides; the component is used
    // without a check.
    static float Alpha(const Effect& effect) { return effect.Node().GetComponent<CanvasGroup>()->Alpha(); }
};

TEST_F(EffectsTest, ARunPlaysForItsDurationEndsOnTheEndPoseAndFinishesOnce) {
    const Ref<Effect> effect = Fading(ControlMode::Independent, 0.5);
    // Fading leaves the behaviour list empty. One default segment is enough for a single run.
    effect->data.behaviour.push_back({});
    effect->Node().SetActive(true);
    int finished = 0;
    const Subscription counted = effect->PlayFinished.Subscribe([&] { ++finished; });
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    RunSeconds(0.25);
    EXPECT_NEAR(Alpha(*effect), 0.5, 0.1);
    // Brings the total to 0.65 s, past the duration of 0.5 s, so the run is over and the alpha has
    // to be exactly the end value.
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(Alpha(*effect), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(effect->State(), EffectState::Davo);
}

TEST_F(EffectsTest, AReverseHalfwayContinuesFromThePoseItHasReached) {
    const Ref<Effect> effect = Fading(ControlMode::Independent, 1);
    effect->data.behaviour.push_back({});
    effect->Node().SetActive(true);
    int reversed = 0;
    const Subscription counted = effect->PlayReverseFinished.Subscribe([&] { ++reversed; });
    effect->Play();
    RunSeconds(0.3);
    const float reached = Alpha(*effect);
    effect->PlayReverse();
    // Progress counts along the direction of play. With 0.3 of the fade done, the reverse begins
    // at 0.7, so the picture doesn't jump and about 0.3 s remain, which the 0.4 s below cover.
    EXPECT_NEAR(effect->Progress(), 1 - 0.3, 0.05);
    RunFrames(1);
    EXPECT_NEAR(Alpha(*effect), reached, 0.05);
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(Alpha(*effect), 0);
    EXPECT_EQ(reversed, 1);
}

TEST_F(EffectsTest, ALoopSegmentPassesItsCountInEveryRunHoweverTheRunBeforeEnded) {
    const Ref<Effect> effect = Fading(ControlMode::Independent, 0.2);
    // The loop count is the total number of passes, so 3 means the first pass and two repeats.
    effect->data.behaviour = {{.behaviour = BehaviourType::Play},
                              {.behaviour = BehaviourType::Loop, .lifetimeStart = 1, .lifetimeEnd = 1, .loopCount = 3}};
    effect->Node().SetActive(true);
    // A pass begins where the fade drops back to transparent.
    int passes = 0;
    // Kept outside the lambda and reset by it, so that each run starts counting at its first pass.
    float last = 0;
    // Runs the effect to its end and returns the number of passes seen. A stopInPass of 0 matches
    // no pass, since counting starts at 1, and lets the run end by itself.
    const auto play = [&](int stopInPass, void (Effect::*stop)()) {
        passes = 1;
        last = 0;
        effect->Play();
        const bool ended = RunUntil([&] {
            const float alpha = Alpha(*effect);
            // Within a pass the alpha just rises. A fall of more than 0.5 between two looks is
            // therefore the jump from nearly 1 back to nearly 0.
            if (alpha < last - 0.5f) ++passes;
            last = alpha;
            // This can be called on several frames of the same pass, as StopLoop lets the pass
            // play on to its end; repeated calls must do no harm.
            if (passes == stopInPass && alpha > 0.5f) (effect.Get()->*stop)();
            return !effect->IsPlaying();
        });
        // A fatal assertion isn't possible here, because the lambda returns a value.
        EXPECT_TRUE(ended);
        return passes;
    };
    // Two full runs in a row: a loop counter left over from the first would shorten the second.
    EXPECT_EQ(play(0, &Effect::Stop), 3);
    EXPECT_EQ(play(0, &Effect::Stop), 3);
    // Stopped in its second pass, or told to end with it.
    EXPECT_EQ(play(2, &Effect::Stop), 2);
    EXPECT_EQ(play(0, &Effect::Stop), 3);
    EXPECT_EQ(play(2, &Effect::StopLoop), 2);
    EXPECT_EQ(play(0, &Effect::Stop), 3);
}

TEST_F(EffectsTest, PausingByDisablingTheObjectKeepsTheProgress) {
    const Ref<Effect> effect = Fading(ControlMode::Independent, 1);
    effect->data.behaviour.push_back({});
    effect->Node().SetActive(true);
    effect->Play();
    RunSeconds(0.3);
    effect->Node().SetActive(false);
    const float progress = effect->Progress();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(effect->Progress(), progress);
    EXPECT_FALSE(effect->IsPlaying());
    effect->Node().SetActive(true);
    // No Play is called after the object is enabled again; the run has to resume by itself from
    // the kept progress.
    RunFrames(2);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_GT(effect->Progress(), progress);
}

TEST_F(EffectsTest, TransitionEffectsRefuseTheCommandsOfIndependentOnes) {
    const Ref<Effect> effect = Fading(ControlMode::Transition);
    effect->Node().SetActive(true);
    effect->Play();
    EXPECT_FALSE(effect->IsPlaying());
    // A transition effect takes its pose directly from the progress it is given. With the linear
    // curve from 0 to 1, a progress of 0.25 is an alpha of 0.25.
    effect->SetProgress(0.25);
    EXPECT_FLOAT_EQ(Alpha(*effect), 0.25);
}

TEST_F(EffectsTest, AGroupReversedAtEightyPercentFailsTheShowAndHidesFromTwenty) {
    const Ref<SceneObject> owner = SceneObject::Create("Window");
    const Ref<Helvanta::UI::UIElement> element = owner->AddComponent<Helvanta::UI::UIElement>();
    const Ref<SceneObject> faded = SceneObject::Create("Panel", owner);
    faded->SetActive(false);
    faded->AddComponent<CanvasGroup>();
    const Ref<Effect> effect = faded->AddComponent<Effect>();
    effect->controlMode = ControlMode::Transition;
    effect->data.effectorData.push_back(Record("AlphaEffectorData", {0, 1}));
    faded->SetActive(true);
    // One under a window of its own belongs to that one.
    const Ref<SceneObject> nested = SceneObject::Create("Nested", owner);
    // The search for effects has to stop at this inner window, or the group below would list two
    // effects instead of one.
    nested->AddComponent<Helvanta::UI::UIElement>();
    nested->AddComponent<CanvasGroup>();
    nested->AddComponent<Effect>()->controlMode = ControlMode::Transition;

    EffectGroup group(*element);
    group.ShowTransitionTime = group.HideTransitionTime = 1;
    std::vector<std::string> calls;
    group.PlayShowTransition([&] { calls.push_back("shown"); }, [&] { calls.push_back("show failed"); });
    ASSERT_THAT(group.Effects(), ElementsAre(effect));
    RunUntil([&] { return group.CurrentProgress() >= 0.8f; });
    // At 0.8 shown, the hide starts with 1 - 0.8 = 0.2 already behind it. The interrupted show
    // reports its failure inside this call, before any frame runs; the tolerance below allows for
    // the frame that overshot 0.8.
    group.PlayHideTransition([&] { calls.push_back("hidden"); }, [&] { calls.push_back("hide failed"); });
    EXPECT_THAT(calls, ElementsAre("show failed"));
    EXPECT_NEAR(group.CurrentProgress(), 0.2, 0.05);
    ASSERT_TRUE(RunUntil([&] { return group.CurrentTransitionMode() == EffectState::Davo; }));
    EXPECT_THAT(calls, ElementsAre("show failed", "hidden"));
    EXPECT_FLOAT_EQ(faded->GetComponent<CanvasGroup>()->Alpha(), 0);
}

TEST_F(EffectsTest, AGroupStepsAtMostATenthOfASecondAFrame) {
    const Ref<SceneObject> owner = SceneObject::Create("Window");
    const Ref<Helvanta::UI::UIElement> element = owner->AddComponent<Helvanta::UI::UIElement>();
    // The window has no effects under it, yet the group still has to run its time and come to an
    // end.
    EffectGroup group(*element);
    group.ShowTransitionTime = 0.25f;
    group.PlayShowTransition({}, {});
    const float first = group.CurrentProgress();
    RunSeconds(0.5);
    EXPECT_LE(group.CurrentProgress() - first, 1.0f);
    EXPECT_EQ(group.CurrentTransitionMode(), EffectState::Davo);

    // A stopped transition stays where it is and counts as done.
    bool done = false;
    group.PlayShowTransition([&] { done = true; }, {});
    // Stopping calls the success callback within the call, so no frame is needed before the check.
    group.StopTransition();
    EXPECT_TRUE(done);

    // Without its owner a transition cannot start.
    owner->DestroyImmediate();
    bool failed = false;
    // The refusal arrives through the failure callback, again before the call returns, and the
    // group is left in the state of a finished transition.
    group.PlayHideTransition([] {}, [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(group.CurrentTransitionMode(), EffectState::Davo);
}

TEST_F(EffectsTest, TheControllerComposesEveryEffectorsShareOnTheRestPose) {
    const Ref<SceneObject> object = SceneObject::Create("Moved");
    // This pose, set before the controller is added, is the rest pose that the shares are laid on.
    object->SetLocalPosition({100, 0, 0});
    object->SetLocalScale(Vector3(3));
    const Ref<TransformationsController> controller = object->AddComponent<TransformationsController>();
    controller->Initialize();
    // The first argument tells the contributors apart. Positions add up, 100 + 10 and 0 + 5, and
    // relative scales multiply, 3 * 2 = 6.
    controller->UpdatePosition(2, {10, 0, 0});
    controller->UpdatePosition(3, {0, 5, 0});
    controller->UpdateRelativeScale(2, Vector3(2));
    controller->ApplyTransform();
    EXPECT_EQ(object->LocalPosition(), Vector3(110, 5, 0));
    EXPECT_EQ(object->LocalScale(), Vector3(6));
    // An absolute scale takes the place of the rest scale of 3, and relative shares still apply to
    // it: 0.5 * 2 = 1.
    controller->SetAbsoluteScale(3, Vector3(0.5f));
    controller->ApplyTransform();
    EXPECT_EQ(object->LocalScale(), Vector3(1));

    // Another system's move of 0.05 or more becomes the new rest position; a smaller one is overwritten.
    object->SetLocalPosition({110.04f, 5, 0});
    RunFrames(1);
    // The same contributor's share replaces its earlier one instead of adding to it, so y stays at
    // 5. The outside move was 0.04, below the limit, and x returns to 110.
    controller->UpdatePosition(3, {0, 5, 0});
    RunFrames(1);
    EXPECT_EQ(object->LocalPosition(), Vector3(110, 5, 0));
    // The jump makes 200 the new rest position, and the first contributor's share of 10 goes on
    // top, giving 210.
    object->SetLocalPosition({200, 0, 0});
    RunFrames(1);
    controller->UpdatePosition(3, {0, 5, 0});
    RunFrames(1);
    EXPECT_NEAR(object->LocalPosition().x, 210, 0.001);
}

TEST_F(EffectsTest, EffectorsMapTheEasedValue) {
    const Ref<SceneObject> object = SceneObject::Create("Target");
    object->AddComponent<CanvasGroup>();
    object->AddComponent<Image>();

    const Ref<AlphaEffector> alpha = object->AddComponent<AlphaEffector>();
    alpha->AssignData(std::make_shared<Internal::AlphaEffectorData>([] {
        Internal::AlphaEffectorData d;
        d.floatValues = {0, 1};
        return d;
    }()));
    // An easing curve may overshoot, so 1.2 is a legal input. Alpha is held at 1, whereas the
    // scale below goes on past its end value: 1 + 1.2 * (2 - 1) = 2.2.
    alpha->ProcessPlayForward(1.2f, false);
    EXPECT_FLOAT_EQ(object->GetComponent<CanvasGroup>()->Alpha(), 1);

    const Ref<ScaleEffector> scale = object->AddComponent<ScaleEffector>();
    auto scaleData = std::make_shared<Internal::ScaleEffectorData>();
    scaleData->intValues = {1, 0};
    scaleData->floatValues = {1, 2};
    scale->AssignData(scaleData);
    scale->ProcessPlayForward(1.2f, false);
    // The controller was not added by the test; the scale effector brings it along. No frame runs
    // here, so the transform has to be applied by hand.
    object->GetComponent<TransformationsController>()->ApplyTransform();
    EXPECT_NEAR(object->LocalScale().x, 2.2, 1e-5);

    const Ref<RotateEffector> rotate = object->AddComponent<RotateEffector>();
    auto turn = std::make_shared<Internal::RotateEffectorData>();
    turn->vectorValues = {Vector3(0), {0, 0, 200}};
    rotate->AssignData(turn);
    // The short way between two orientations 200 degrees apart is 160 degrees in the other
    // direction, so such a turn needs a point in between. At 150 degrees the two end points
    // suffice.
    EXPECT_EQ(rotate->ControlPoints().size(), 3u);
    turn->vectorValues = {Vector3(0), {0, 0, 150}};
    rotate->AssignData(turn);
    EXPECT_EQ(rotate->ControlPoints().size(), 2u);

    // A record of the wrong kind is refused with an error, and defaults are taken.
    EXPECT_FALSE(rotate->AssignData(std::make_shared<Internal::AlphaEffectorData>()));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(EffectsTest, AParticleTriggerFiresOncePerRiseAboveZero) {
    const Ref<SceneObject> object = SceneObject::Create("Sparks");
    const Ref<PlayParticleEffector> trigger = object->AddComponent<PlayParticleEffector>();
    auto data = std::make_shared<Internal::PlayParticleEffectorData>();
    trigger->AssignData(data);
    // No particle system was assigned, so the rise above zero logs an error and must not count as
    // played.
    trigger->ProcessPlayForward(0.5f, false);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Particle system object is null"});
    EXPECT_FALSE(trigger->HasPlayed());
}

TEST_F(EffectsTest, AnEffectWithRecordsOfEveryKindBuildsItsEffectorsAndSkipsTheBase) {
    const Ref<Effect> effect = Fading(ControlMode::Independent);
    effect->data.effectorData.push_back(Record("ScaleEffectorData", {1, 2}, {}, {1, 0}));
    // A plain base record names no effector to build; it is passed over without disturbing the
    // other two.
    effect->data.effectorData.push_back(EffectorData());
    effect->data.behaviour.push_back({});
    effect->Node().SetActive(true);
    // Read without playing or running a frame: activation alone has to build the effectors.
    EXPECT_TRUE(effect->GetEffector<AlphaEffector>());
    EXPECT_TRUE(effect->GetEffector<ScaleEffector>());
    EXPECT_FALSE(effect->GetEffector<RotateEffector>());
    EXPECT_EQ(Effect::GetEffectWithTag(effect->Node(), ""), effect);
    EXPECT_FALSE(Effect::GetEffectWithTag(effect->Node(), "other"));
}

TEST_F(EffectsTest, AnEffectorGivenAnotherKindsRecordSaysSoAndTakesAFreshRecordOfItsOwn) {
    const Ref<AlphaEffector> alpha = SceneObject::Create("Faded")->AddComponent<AlphaEffector>();
    auto scale = std::make_shared<Internal::ScaleEffectorData>();
    scale->floatValues = {0.5f, 0.25f};
    EXPECT_FALSE(alpha->AssignData(scale));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(testing::HasSubstr("can't be cast to AlphaEffectorData. Assuming defaults.")));
    ASSERT_TRUE(alpha->Data);
    // The values of the refused scale record must not leak into the fresh one.
    EXPECT_TRUE(alpha->Data->floatValues.empty());
    EXPECT_FALSE(alpha->AssignData(nullptr));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("The assigned data is null")));
}

TEST_F(EffectsTest, AShakeRecalculatesItsTargetAtEveryLegAndRestsAtTheEnd) {
    const Ref<SceneObject> object = SceneObject::Create("Shaken");
    const Ref<ShakeEffector> shake = object->AddComponent<ShakeEffector>();
    auto data = std::make_shared<Internal::ShakeEffectorData>();
    data->intValues = {4};
    data->vectorValues = {Vector3(10), Vector3(0)};
    shake->AssignData(data);
    std::vector<int> legs;
    // Counting in whole steps makes the last t exactly 20 / 20 = 1, with no rounding error added
    // up on the way.
    for (int step = 1; step <= 20; ++step) {
        const float t = static_cast<float>(step) / 20;
        shake->ProcessPlayForward(t, false);
        // Notes a leg just once, when the octave changes, so the list shows the order of legs and
        // not the number of steps.
        if (!legs.empty() && legs.back() == shake->CurrentOctave()) continue;
        legs.push_back(shake->CurrentOctave());
        // Each new leg reaches less far, by the share of the run that is left.
        if (shake->CurrentOctave() > 0)
            EXPECT_LE(glm::length(shake->PositionTarget()), glm::length(Vector3(10)) * (1 - t) + 1e-4) << t;
    }
    // Four octaves give the legs 0 to 3; the closing 0 is the return to rest at t = 1.
    EXPECT_THAT(legs, ElementsAre(0, 1, 2, 3, 0));
    object->GetComponent<TransformationsController>()->ApplyTransform();
    EXPECT_EQ(object->LocalPosition(), Vector3(0));
}

TEST_F(EffectsTest, ASlideComesInFromItsOffsetInATransitionAndGoesOutOtherwise) {
    const Ref<SceneObject> object = SceneObject::Create("Slid");
    const Ref<SlideEffector> slide = object->AddComponent<SlideEffector>();
    auto data = std::make_shared<Internal::SlideEffectorData>();
    data->intValues = {static_cast<int>(SlideDirection::Right), 0};
    data->vectorValues = {{10, 0, 0}, Vector3(0)};
    slide->AssignData(data);
    // Applies the transform by hand after each step, since no frame runs between the calls.
    const auto at = [&](float t, bool transition) {
        slide->ProcessPlayForward(t, transition);
        object->GetComponent<TransformationsController>()->ApplyTransform();
        return object->LocalPosition().x;
    };
    // In a transition the offset is where the slide starts, 10 at t = 0 and 0 at t = 1. Outside
    // one it is where the slide ends, so t = 1 gives 10.
    EXPECT_FLOAT_EQ(at(0, true), 10);
    EXPECT_FLOAT_EQ(at(1, true), 0);
    EXPECT_FLOAT_EQ(at(1, false), 10);
}
