/*
 * Checks that the quality level and render scale adapt to measured frame rates, and that instanced
 * meshes follow the level. The fixture plays frames whose length depends on the current level, so
 * the system under test sees its own choices change the speed. Results are mostly read after a
 * relaunch, which shows that they were kept.
 */
#include "app/Game.h"
#include "engine/app/Application.h"
#include "engine/render/RenderQuality.h"
#include "engine/scene/Template.h"
#include "framework/settings/GameSettings.h"
#include "save/SaveSystem.h"
#include "support/SystemsFixture.h"
#include "world/quality/GameQualitySettings.h"
#include "world/quality/QualitySystem.h"
#include "world/quality/RenderMeshInstanced.h"
#include "world/quality/TieredRenderingData.h"

namespace {

class QualityTest : public SystemsFixture {
protected:
    QualityTest() : SystemsFixture(Game::RegisterTypes) {}

    static Ref<GameQualitySettings> Settings() { return GameSettings::GetSetting<GameQualitySettings>(); }

    // Plays on a device that reaches these frame rates at the three levels.
    void RunAt(std::array<double, 3> fps, int frames) {
        // The level is read anew for each frame, so a switch in mid-run changes the frame length
        // at once. Rates left out of the array are zero, so RunAt({20}, ...) needs the level to
        // stay 0.
        for (int i = 0; i < frames; ++i) engine->RunFrame(1 / fps.at(RenderQuality::Level()));
    }
};

TEST_F(QualityTest, TheFirstStartPicksALevelThatTheDeviceHolds) {
    // In the second row 27 fps is enough to settle on level 1, even though level 2 would reach 60.
    const std::pair<std::array<double, 3>, int> devices[] = {
        {{40, 20, 10}, 0}, {{60, 27, 60}, 1}, {{60, 60, 20}, 1}, {{60, 60, 60}, 2}};
    for (const auto& [fps, level] : devices) {
        const auto quality = Systems::Get<QualitySystem>();
        const Task<> test = quality->TestQuality();
        EXPECT_EQ(Application::TargetFrameRate(), 60);
        RunAt(fps, 80);
        EXPECT_EQ(Application::TargetFrameRate(), 30);

        Systems::Get<SaveSystem>()->SaveToPersistentLocation();
        Relaunch();
        EXPECT_EQ(Settings()->CurrentQualityLevel().Level, level) << fps[1] << ' ' << fps[2];
        EXPECT_EQ(RenderQuality::Level(), level);
    }
}

TEST_F(QualityTest, SlowFramesShrinkTheWorldOneStepAtATimeHoweverOftenPlayStarts) {
    // A single level leaves no lower one to fall back to, so slow frames can show only in the
    // render scale.
    WriteSetting<GameQualitySettings>(
        R"({"minDpi": 160, "allQualityLevels": [{"Name": "Only"}], "defaultQualityLevel": "Only"})");
    Settings()->SetQuality(0);
    Systems::Get<QualitySystem>()->StartBenchmark().Forget();
    RunAt({20}, 20);
    Systems::Get<QualitySystem>()->StartBenchmark().Forget();
    RunAt({20}, 20);
    EXPECT_FLOAT_EQ(RenderQuality::RenderScale(), 1);
    RunAt({20}, 15);
    EXPECT_FLOAT_EQ(RenderQuality::RenderScale(), 0.95f);

    RunAt({20}, 300);
    Relaunch();
    Systems::Get<QualitySystem>()->StartBenchmark().Forget();
    RunAt({60}, 100);
    EXPECT_FLOAT_EQ(RenderQuality::RenderScale(), 0.8f);
}

TEST_F(QualityTest, InstancedSceneryFollowsTheLevelAndItsOwner) {
    WriteContent("Queue.xml", R"(
        <node position="100 0 0" rotation="0 90 0"><RenderMeshInstanced>
          <TieredRenderingData positions="5 0 0"><meshes><references>
            <item bundleName="models/crowd" assetName="Plain"/><item bundleName="models/crowd" assetName="Fine"/>
          </references></meshes></TieredRenderingData>
        </RenderMeshInstanced></node>)");
    const Template<ZizoVuru::Performance::RenderMeshInstanced> original("Queue");
    const auto queue = original.Instantiate();
    const auto other = original.Instantiate();
    const auto& data = *queue->Data().at(0);

    for (const auto& [level, model] : {std::pair(0, "models/crowd/Plain"), std::pair(2, "models/crowd/Fine")}) {
        Settings()->SetQuality(level);
        RunFrames(5);
        EXPECT_EQ(data.Mesh().Path(), model);
        EXPECT_EQ(data.CastsShadows(), level > 0);
    }

    // The offset of 5 is added without the node's 90 degree turn: 200 + 5 = 205. The second
    // instance keeps 100 + 5 = 105, so instances share no matrices.
    queue->Node().SetPosition({200, 0, 0});
    RunFrames();
    EXPECT_FLOAT_EQ(data.Matrices().at(0)[3].x, 205);
    EXPECT_FLOAT_EQ(other->Data().at(0)->Matrices().at(0)[3].x, 105);
}

}  // namespace
