/*
 * Runs a bodyguard model through engine frames of different lengths and checks that its clip's
 * playback speed follows the set animation speed.
 */
#include "app/Game.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Template.h"
#include "support/SystemsFixture.h"
#include "world/figures/BodyguardAnimator.h"

namespace {

class FiguresTest : public SystemsFixture {
protected:
    FiguresTest() : SystemsFixture(Game::RegisterTypes) {}
};

TEST_F(FiguresTest, ABodyguardStepsAtThePaceOfHisWalkWhateverTheFrameRate) {
    const Ref<BodyguardAnimator> bodyguard =
        Template<BodyguardAnimator>("models/Basic/bodyguards/Bodyguard1").Instantiate();
    const Ref<AnimationPlayer> player = bodyguard->GetComponent<AnimationPlayer>();
    // The clip is made for 30 units a second.
    bodyguard->SetAnimationSpeed(45);
    for (const double frame : {1.0 / 60, 1.0 / 30, 1.0 / 12}) {
        // One unit per frame means 60, 30 or 12 units a second here, so a rate measured from
        // movement would vary; the expected 1.5 is 45 / 30.
        bodyguard->Node().SetPosition(bodyguard->Node().Position() + Vector3(0, 0, 1));
        engine->RunFrame(frame);
        ASSERT_TRUE(player->Current());
        EXPECT_FLOAT_EQ(player->Current()->Speed(), 1.5f) << "at frames of " << frame << " s";
    }
}

}  // namespace
