/*
 * Drives the view components of the field scene through their setters and checks what they do to
 * nodes, meshes and labels. Small node trees written as XML stand in for the scene in most tests,
 * with components pointing at their parts by "#" paths; the last test loads a whole scene instead.
 * Many setters act at once, while fades, the set-up of the crops and the scene's own movement need
 * frames to run before they are checked.
 */
#include <numbers>

#include "app/Game.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "support/SystemsFixture.h"
#include "world/buildings/FactoryBuildingVisuals.h"
#include "world/shop/FieldMarkers.h"
#include "world/sibling/BuildingVisualsAnimation.h"
#include "world/sibling/FieldView.h"
#include "world/sibling/HarvesterView.h"
#include "world/sibling/HarvestingDustFX.h"
#include "world/sibling/MarrokView.h"
#include "world/sibling/ProgressAnimation.h"
#include "world/sibling/StagePodiumLine.h"
#include "world/sibling/WheatGrainFlowFX.h"

using namespace MarrokScripts::View;

namespace {

class SiblingLayerTest : public SystemsFixture {
protected:
    SiblingLayerTest() : SystemsFixture(Game::RegisterTypes) {}

    // Components written directly inside belong to the returned Top node, while those in nested
    // nodes have to be found by path. Each call overwrites the same Sibling.xml.
    Ref<SceneObject> Spawn(const std::string& inside) {
        WriteContent("Sibling.xml", "<node name=\"Top\">" + inside + "</node>");
        return Template<SceneObject>("Sibling").Instantiate();
    }
};

TEST_F(SiblingLayerTest, ThePodiumStripFillsBelowItsTopSpeedAndScrollsFromIt) {
    const Ref<StagePodiumLine> strip =
        Spawn(R"(<MarrokScripts.View.StagePodiumLine maxSpeed="2"/>)")->GetComponent<StagePodiumLine>();
    // The offset is half the fill: 1 gives 0.5 and 0 gives 0.
    strip->SetFillEffect(1);
    EXPECT_FLOAT_EQ(strip->Offset().x, 0.5f);
    strip->SetFillEffect(0);
    EXPECT_FLOAT_EQ(strip->Offset().x, 0);

    // At exactly its top speed it runs endlessly, 0.2 a tenth of a second, wrapping past 0.5.
    RunSeconds(0.1);
    std::vector<float> offsets;
    for (int i = 0; i < 3; ++i) {
        // No frame runs between these calls, so SetProgress itself moves the strip on. The speed
        // of 2 equals maxSpeed, which is already enough for the endless mode.
        strip->SetProgress(0.5f, 2);
        offsets.push_back(strip->Offset().x);
    }
    EXPECT_EQ(strip->CurrentMode(), StagePodiumLine::Mode::Endless);
    EXPECT_EQ(strip->Tiling(), Vector2(12, 1));
    EXPECT_GT(offsets[1], offsets[0]);
}

TEST_F(SiblingLayerTest, TheBuildingAnimatesOnlyNewLevelsAndTheFirstBuildAfterAReset) {
    const Ref<BuildingVisualsAnimation> driver =
        Spawn(R"(<MarrokScripts.View.BuildingVisualsAnimation/>)")->GetComponent<BuildingVisualsAnimation>();
    // Told its level after Disable, the building takes level 3 as it stands and does not treat it
    // as a first build.
    driver->Disable();
    driver->SetLevel(3);
    EXPECT_FALSE(driver->AnimatesFirstBuild());
    driver->Reset();
    EXPECT_TRUE(driver->AnimatesFirstBuild());
    driver->SetLevel(3);
    // It stays set until something else changes it.
    EXPECT_TRUE(driver->AnimatesFirstBuild());
    // Disable and an Unlocked status leave the flag off, while UnlockPossible, where the building
    // is still to come, sets it again.
    driver->Disable();
    driver->RefreshLockStatus(LockStatus::Unlocked);
    EXPECT_FALSE(driver->AnimatesFirstBuild());
    driver->RefreshLockStatus(LockStatus::UnlockPossible);
    EXPECT_TRUE(driver->AnimatesFirstBuild());
}

TEST_F(SiblingLayerTest, BarnProductsAndFieldSlotsShowAsManyAsTheyAreTold) {
    const Ref<SceneObject> top = Spawn(R"(
        <node name="Barn"><MarrokScripts.View.BarnProducts/><node name="P0"/><node name="P1"/><node name="P2"/></node>
        <node name="Field">
          <MarrokScripts.View.FieldView lastIslandProps="#End" slots="#Slot*" endPropsSlots="#EndSlot*" linesVisualsSlots="#Decor*"/>
          <node name="Slot0"><AssemblyLineSlot/></node><node name="Slot1"><AssemblyLineSlot/></node>
          <node name="Decor0"/><node name="Decor1"/>
          <node name="EndSlot0" position="10 0 0"/><node name="EndSlot1" position="20 0 0"/>
          <node name="End"/>
        </node>)");
    const Ref<BarnProducts> barn = top->Find("Barn")->GetComponent<BarnProducts>();
    barn->SetNumActiveProducts(0);
    EXPECT_FALSE(top->Find("Barn/P0")->ActiveSelf());
    // Asking for 9 of three products shows all three; a count beyond the children is not an error.
    barn->SetNumActiveProducts(9);
    EXPECT_TRUE(top->Find("Barn/P2")->ActiveSelf());

    const Ref<FieldView> field = top->Find("Field")->GetComponent<FieldView>();
    field->SetNumUnlockedSlots(0);
    EXPECT_FALSE(top->Find("Field/Slot0")->ActiveSelf() || top->Find("Field/Decor0")->ActiveSelf());
    // The end piece stands at a slot chosen by the number unlocked: with none it is at EndSlot0, x
    // 10. Asking for 5 when there are two ends at the last one, EndSlot1, x 20.
    EXPECT_FLOAT_EQ(top->Find("Field/End")->Position().x, 10);
    field->SetNumUnlockedSlots(5);
    EXPECT_TRUE(top->Find("Field/Slot1")->ActiveSelf());
    EXPECT_FLOAT_EQ(top->Find("Field/End")->Position().x, 20);
    // The end piece belongs to the last island only, so it disappears on any other, whatever the
    // slot count.
    field->SetIsLastIsland(false);
    EXPECT_FALSE(top->Find("Field/End")->ActiveSelf());
}

TEST_F(SiblingLayerTest, TheHarvesterCutsWhatItsFrontHasPassedAndTheFieldGrowsBackAtTheEnd) {
    const Ref<SceneObject> top = Spawn(R"(
        <node name="Harvester"><MarrokScripts.View.HarvesterView harvesterFrontToCenterLength="10"/></node>
        <node name="Crops">
          <node name="Near" position="5 0 0"><MeshRenderer><Cone radius="1" height="2" fill="Y"/></MeshRenderer><PlantView plantMeshFilter="#Near"/></node>
          <node name="Far" position="80 0 0"><MeshRenderer><Cone radius="1" height="2" fill="Y"/></MeshRenderer><PlantView plantMeshFilter="#Far"/></node>
        </node>)");
    const Ref<HarvesterView> harvester = top->Find("Harvester")->GetComponent<HarvesterView>();
    harvester->SetPath(Spline::Polyline({{0, 0, 0}, {100, 0, 0}}));
    int finished = 0;
    // The callback has to come within three frames, as many times as there are plants under Crops.
    harvester->SetCropsToHarvest(top->Find("Crops"), {}, [&] { ++finished; });
    RunFrames(3);
    EXPECT_EQ(finished, 2);

    const Ref<PlantView> nearPlant = top->Find("Crops/Near")->GetComponent<PlantView>();
    // The distance is where the harvester's centre is when its front reaches the plant, as a share
    // of the path: (5 - 10) / 100 = -0.05. A negative value means that the front is past the plant
    // from the start.
    EXPECT_NEAR(nearPlant->normalizedDistanceAlongCurve, -0.05, 1e-4);
    EXPECT_EQ(nearPlant->harvesterDirection, Vector3(1, 0, 0));

    // The centre is at 50 and the front at 60, so the plant at 5 is cut to a fill of 0 and the one
    // at 80 is still whole.
    harvester->SetProgress(0.5f);
    EXPECT_NEAR(top->Find("Harvester")->Position().x, 50, 1e-3);
    EXPECT_FLOAT_EQ(nearPlant->plantMeshFilter->Fill(), 0);
    EXPECT_FLOAT_EQ(top->Find("Crops/Far")->GetComponent<MeshRenderer>()->Fill(), 1);
    // Growth runs linearly over the last tenth of the progress: (0.95 - 0.9) / 0.1 = 0.5. On this
    // path 0.9 is also where the front arrives at the end, 90 + 10 = 100.
    for (const auto& [progress, grow] : {std::pair(0.9f, 0.0f), {0.95f, 0.5f}, {1.0f, 1.0f}}) {
        harvester->SetProgress(progress);
        EXPECT_NEAR(harvester->GrowProgress(), grow, 1e-5) << progress;
    }
}

TEST_F(SiblingLayerTest, MovingPartsFollowTheProgressAndTheDistance) {
    const Ref<SceneObject> top = Spawn(R"(
        <node name="Wheel"><MarrokScripts.View.WheelAnimation radius="1" rotationAxis="1 0 0"/></node>
        <node name="Dust"><HarvestingDustFX/></node>
        <node name="Grain">
          <MarrokScripts.View.WheatGrainFlowFX wheatFlow="#Flow" wheatPlane="#Heap" wheatPlaneLowSize="0" wheatPlaneFullSize="2" wheatPlaneFullHeight="10"/>
          <node name="Flow"><MeshRenderer><Box size="1"/></MeshRenderer></node>
          <node name="Heap"><MeshRenderer><Box size="1"/></MeshRenderer></node>
        </node>)");
    const Ref<SceneObject> wheel = top->Find("Wheel");
    wheel->SetPosition({0, 0, 2 * std::numbers::pi_v<float>});
    wheel->GetComponent<WheelAnimation>()->SetProgress(0.3f);
    // At radius 1, a way of 2 pi gives 180 degrees, which is half a radian for each unit
    // travelled.
    EXPECT_NEAR(glm::degrees(glm::angle(wheel->LocalRotation())), 180, 0.1);

    const Ref<HarvestingDustFX> dust = top->Find("Dust")->GetComponent<HarvestingDustFX>();
    // The second argument is not the length itself: 0.05 gives 0.3 and 3 gives 0.8.
    dust->SetProgress(0.1f, 0.05f);
    EXPECT_FLOAT_EQ(dust->dustLength, 0.3f);
    dust->SetProgress(0.2f, 3);
    EXPECT_FLOAT_EQ(dust->dustLength, 0.8f);

    RunFrames(1);
    const Ref<WheatGrainFlowFX> grain = top->Find("Grain")->GetComponent<WheatGrainFlowFX>();
    grain->SetProgress(0.5f);
    // The flow fades in over time, so its alpha is read only after 0.6 seconds.
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(grain->FlowAlpha(), 1);
    grain->SetProgress(0.5f);
    // Half progress lies midway between the sizes 0 and 2, so the scale is 1. The height is half
    // of 10, less half a unit, which is half the box's edge at that scale: 5 - 0.5 = 4.5.
    EXPECT_EQ(top->Find("Grain/Heap")->LocalScale(), Vector3(1));
    EXPECT_FLOAT_EQ(top->Find("Grain/Heap")->LocalPosition().y, 4.5f);
    grain->SetProgress(0);
    // Playing ends only once the flow has had time to fade out, not at the call with progress 0.
    RunSeconds(0.6);
    EXPECT_FALSE(grain->IsPlaying());
}

TEST_F(SiblingLayerTest, TheLineViewsLabelsAndTimerFollowTheLine) {
    const Ref<SceneObject> top = Spawn(R"(
        <MarrokScripts.View.MarrokView vaultValueText="#Vault/Text" timer="#Timer" timerText="#Timer/Text"
            unlockSoftButtonLabel="#Cost/Text" managerRaycastDispatcher="#Manager" selectAssemblyElementButton="#Select"/>
        <node name="Manager"><RaycastDispatcher/></node>
        <node name="Select"><Button/></node>
        <node name="Vault"><node name="Text"><Text/></node></node>
        <node name="Timer"><node name="Text"><Text/></node></node>
        <node name="Cost"><node name="Text"><Text/></node></node>)");
    const Ref<MarrokView> view = top->GetComponent<MarrokView>();
    // The timer is for slow lines: a speed of 0.1 hides it and 0.05 shows it, so the limit lies
    // between the two.
    view->SetProductionSpeed(0.1f);
    EXPECT_FALSE(top->Find("Timer")->ActiveSelf());
    view->SetProductionSpeed(0.05f);
    EXPECT_TRUE(top->Find("Timer")->ActiveSelf());
    view->SetVault(BigValue(1500));
    // Only the start is compared, which leaves the number format of 1500 open. This label has a
    // space after the coin, unlike the cost label below.
    EXPECT_TRUE(top->Find("Vault/Text")->GetComponent<Text>()->GetText().starts_with("<sprite name=\"coin\"> "));
    view->SetSoftUnlockCost(BigValue(20));
    EXPECT_EQ(top->Find("Cost/Text")->GetComponent<Text>()->GetText(), "<sprite name=\"coin\">20");
    // Speed, vault and cost do not make the view count as initialized; SetPlant does, even with an
    // empty plant.
    EXPECT_FALSE(view->Initialized());
    view->SetPlant({}, false);
    EXPECT_TRUE(view->Initialized());
}

TEST_F(SiblingLayerTest, TheFieldScenePlaysItsHarvestAndStandsItsBuildingsAtTheFirstThreeSteps) {
    // The test writes no content of its own here, so it relies on the scene's node names:
    // Harvester, Crops and Building1 to Building3.
    Scene::Load("SiblingField");
    RunFrames(3);
    const Ref<SceneObject> vehicle = Scene::Find("Harvester");
    ASSERT_TRUE(vehicle);
    const Ref<HarvesterView> harvester = vehicle->GetComponent<HarvesterView>();
    ASSERT_TRUE(harvester->IsSetUp());
    const std::vector<Ref<PlantView>> plants = Scene::Find("Crops")->GetComponentsInChildren<PlantView>();
    // Counts anew at each call, since a plant is cut as soon as its fill drops below 1. This lets
    // the count at the start be compared with the one two seconds later.
    const auto cut = [&] {
        return std::ranges::count_if(plants,
                                     [](const Ref<PlantView>& plant) { return plant->plantMeshFilter->Fill() < 1; });
    };
    // It starts in mid-field, with the rows behind its front cut.
    const float start = vehicle->Position().x;
    const auto cutAtStart = cut();
    EXPECT_GT(cutAtStart, 0);
    EXPECT_LT(cutAtStart, std::ssize(plants));
    RunSeconds(2);
    EXPECT_GT(vehicle->Position().x, start + 5);
    EXPECT_GT(cut(), cutAtStart);

    for (int step = 1; step <= 3; ++step) {
        const Ref<SceneObject> building = Scene::Find("Building" + std::to_string(step));
        const Ref<FactoryBuildingVisuals> visuals = building->GetComponent<FactoryBuildingVisuals>();
        ASSERT_TRUE(visuals && visuals->Building()) << step;
        EXPECT_EQ(visuals->Building()->Name(), "Barn" + std::to_string(step));
    }
}

}  // namespace
