/*
 * Runs tweens on one object by simulated frames and compares where it stands halfway and at the
 * end. Fifteen frames make half a second here, so the expected midway values also pin down each
 * tween's easing. The last test destroys the object while tweens and coroutines still drive it,
 * and expects them all to end.
 */
#include "engine/core/async/Task.h"
#include "engine/scene/ObjectTweens.h"
#include "support/EngineFixture.h"

using namespace ObjectTweens;

namespace {

MATCHER_P(IsAt, expected, "") { return glm::distance(arg, expected) < 0.01f; }

struct Lamp : Component {
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

    // Swings between 0 and 1 and has no end of its own; only cancelling stops it.
    Task<> Flicker() {
        while (true) co_await Fade(*this, 1 - alpha, 0.1f);
    }

    float alpha = 0;
};

class ObjectTweensTest : public EngineFixture {
protected:
    Ref<SceneObject> node = SceneObject::Create("Drone");
};

TEST_F(ObjectTweensTest, MidwayAndEndPositions) {
    const std::tuple<std::function<Tween()>, Vector3, Vector3> cases[] = {
        {[&] { return LocalMove(node, Axis::Y, 8, 1); }, {2, 6, 0}, {2, 8, 0}},
        {[&] { return Jump(node, {6, 2, 0}, 5, 1, 1); }, {4, 6, 0}, {6, 2, 0}},
        {[&] { return Path(node, {{8, 0, 0}, {8, 0, 2}}, 1, false); }, {6, 0, 0}, {8, 0, 2}},
        {[&] { return PunchPosition(node, {0, 4, 0}, 1, 4, 0.5f); }, {2, -1.5f, 0}, {2, 0, 0}},
        {[&] { return ShakePosition(node, {0, 4, 0}, 0.4f); }, {2, 0, 0}, {2, 0, 0}},
    };
    // Halfway, LocalMove has gone 6 of its 8 units, since it slows towards the end, while Path has
    // gone 4 of its 8 at an even pace. The punch and the shake come back to where they began.
    for (const auto& [start, midway, end] : cases) {
        node->SetLocalPosition({2, 0, 0});
        start();
        RunFrames(15);
        EXPECT_THAT(node->Position(), IsAt(midway));
        RunFrames(15);
        EXPECT_THAT(node->Position(), IsAt(end));
    }
}

TEST_F(ObjectTweensTest, ASpinGoesPastAFullTurnAndARotationTakesTheShortWay) {
    LocalSpinTo(node, {0, 0, 900}, 1).SetEase(Ease::Linear);
    RunFrames(15);
    // Half of 900 degrees is 450, a full turn and 90 more, which points the right side up.
    EXPECT_THAT(node->Right(), IsAt(Math::Up));
    // Stops the spin at 90 degrees, or it would go on beside the next rotation.
    Kill(node);
    LocalRotate(node, {0, 0, 350}, 1).SetEase(Ease::Linear);
    RunFrames(15);
    // From 90 to 350 the short way is 100 degrees down to -10, so halfway is 40.
    EXPECT_NEAR(node->LocalEulerAngles().z, 40, 0.1f);
}

TEST_F(ObjectTweensTest, AnObjectMayBeDestroyedWhileTweensAndTasksDriveIt) {
    const Task<> flicker = node->AddComponent<Lamp>()->Flicker();
    const Tween pulse = Scale(node, 2, 0.2f).SetLoops(Tween::Forever, LoopType::Yoyo);
    const Task<> flight = Move(node, {9, 0, 0}, 5).GetTask();
    // All three would still be running after the full second, so only the destruction at half a
    // second can end them.
    Tweens::DelayedCall(*node, 0.5f, [this] { node->DestroyImmediate(); });
    RunSeconds(1);
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_TRUE(flicker.IsCanceled());
    EXPECT_TRUE(flight.IsCanceled());
}

}  // namespace
