/*
 * Casts a ray through a row of colliders loaded from a template, and pushes a hinged sign to see
 * it swing and settle.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/HingedBody.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Template.h"
#include "support/EngineFixture.h"

using testing::ElementsAre;

namespace {

using PhysicsTest = EngineFixture;

// Distances are world units to the surface, whatever the length of the ray's direction, here 3.
// The plank's long side is turned onto the z axis, so it begins at 10 - 3 = 7; the ball's radius
// is 1 * 4, so it begins at 20 - 4 = 16. Mask 1 is layer 0 alone, which leaves out the plank on
// layer 2.
TEST_F(PhysicsTest, ARayFindsWhatItEntersNearestFirst) {
    WriteContent("range.xml", R"(<node>
        <node name="Ball" position="0 0 20" scale="4"><SphereCollider radius="1"/></node>
        <node name="Plank" position="0 0 10" rotation="0 90 0" layer="2"><BoxCollider size="6 1 1"/></node>
        <node name="Beside" position="0 0 5"><BoxCollider center="0 2 0"/><SphereCollider center="0.6 0 0"/></node>
        <node name="Around"><BoxCollider/></node>
        <node name="Behind" position="0 0 -5"><SphereCollider/></node>
        <node name="Off" position="0 0 3" active="false"><BoxCollider/></node>
        <node name="Flattened" position="0 0 3" scale="1 0 1"><BoxCollider/></node>
    </node>)");
    Template<>("range").Instantiate();
    const auto cast = [](float reach, int mask) {
        std::vector<std::string> hits;
        for (const RaycastHit& hit : Physics::RaycastAll({{}, {0, 0, 3}}, reach, mask)) {
            hits.push_back(fmt::format("{} {:.1f}", hit.collider->Node().Name(), hit.distance));
        }
        return hits;
    };
    EXPECT_THAT(cast(100, -1), ElementsAre("Plank 7.0", "Ball 16.0"));
    EXPECT_THAT(cast(10, -1), ElementsAre("Plank 7.0"));
    EXPECT_THAT(cast(100, 1), ElementsAre("Ball 16.0"));
}

TEST_F(PhysicsTest, APushedSignSwingsAwayAndComesToRest) {
    const Ref<HingedBody> sign = SceneObject::Create("Sign")->AddComponent<HingedBody>();
    sign->AddForceAtPosition({0, 0, 100}, {0, -1, 0});
    RunSeconds(0.2);
    EXPECT_GT(sign->Node().TransformPoint({0, -1, 0}).z, 0.1f);
    RunSeconds(10);
    // Compared exactly: the swing has to end at zero, not merely fade towards it.
    EXPECT_EQ(sign->Angle(), 0);
}

}  // namespace
