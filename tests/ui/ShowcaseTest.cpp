/*
 * Plays one demo scene from end to end in a single test. It records a figure's pose at rest, taps
 * a button that must start both the particles and the movement, then drags a list and checks which
 * texts are on the screen. No inspector fault or logged error may be left at the end.
 */
#include <gmock/gmock.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScreenInspector.h"
#include "playtest/Playtest.h"
#include "playtest/Sight.h"

namespace {

// Walks depth first, each node before its children, so two results compare limb by limb while the
// hierarchy keeps its shape.
std::vector<Quaternion> PoseOf(const SceneObject& figure) {
    std::vector<Quaternion> pose{figure.LocalRotation()};
    for (const Ref<SceneObject>& limb : figure.Children()) std::ranges::copy(PoseOf(*limb), std::back_inserter(pose));
    return pose;
}

}  // namespace

TEST(Showcase, TheFigureDancesWhileTheWindowAnswersTapsAndScrolls) {
    Playtest game({.scene = "Showcase"});
    const Ref<SceneObject> stage = Scene::Find("Stage");
    const Ref<ParticleSystem> confetti = stage->Find("Confetti")->GetComponent<ParticleSystem>();
    game.Wait(0.5);
    const std::vector<Quaternion> pose = PoseOf(*stage->Find("Dancer"));
    EXPECT_EQ(confetti->ParticleCount(), 0);

    game.Tap("Party");
    game.Wait(0.3);
    EXPECT_GT(confetti->ParticleCount(), 0);
    EXPECT_NE(PoseOf(*stage->Find("Dancer")), pose);
    EXPECT_TRUE(Sight::ShowsText("Level 50 pays"));

    const Vector2 row = game.Locate("Scrollbar") - Vector2(100, 0);
    game.Drag(row, row + Vector2(0, 300));
    game.Wait(2);
    EXPECT_TRUE(Sight::ShowsText("Bonus 8"));
    EXPECT_FALSE(Sight::ShowsText("Income"));
    EXPECT_THAT(InspectScreen().faults, testing::IsEmpty());
    EXPECT_EQ(EngineLog::ErrorCount(), 0);
}
