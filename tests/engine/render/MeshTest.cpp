/*
 * Builds models from short XML snippets and checks the geometry that comes out, mostly by
 * measuring enclosed volume and comparing normals with faces. Further tests cover the coarse
 * version, error messages, release and reloading through Content, named parts that become scene
 * objects, part motion and static batching. Volume and NormalsFollowFaces work on the solid
 * triangles of a mesh and are shared by several tests.
 */
#include "engine/core/Content.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/scene/Template.h"
#include "support/EngineFixture.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

class MeshTest : public EngineFixture {
protected:
    std::shared_ptr<Mesh> Build(const std::string& shapes) {
        const std::string path = "model" + std::to_string(++_models);
        WriteContent(path + ".xml", "<Model>\n" + shapes + "</Model>");
        return Content::Load<Mesh>(path);
    }

private:
    int _models = 0;
};

// Right only for a closed surface whose triangles all face outwards; measured from far off so that a hole shows.
float Volume(const Mesh& mesh) {
    const MeshData& data = mesh.Data();
    // Each triangle adds the signed volume of the tetrahedron it forms with the origin. Without
    // the offset, a missing face whose plane runs through the origin would add nothing and go
    // unnoticed.
    const auto corner = [&](std::size_t i) { return data.vertices[data.solid[i]].position + Vector3(3, 5, 7); };
    float volume = 0;
    for (std::size_t i = 0; i < data.solid.size(); i += 3)
        volume += glm::dot(corner(i), glm::cross(corner(i + 1), corner(i + 2))) / 6;
    return volume;
}

bool NormalsFollowFaces(const Mesh& mesh) {
    const MeshData& data = mesh.Data();
    for (std::size_t i = 0; i < data.solid.size(); i += 3) {
        const MeshVertex &a = data.vertices[data.solid[i]], &b = data.vertices[data.solid[i + 1]],
                         &c = data.vertices[data.solid[i + 2]];
        const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Looks at the first corner's normal only. A triangle without area fails too, as its cross
        // product is zero.
        if (glm::dot(face, Vector3(a.normal[0], a.normal[1], a.normal[2])) <= 0) return false;
    }
    return true;
}

TEST_F(MeshTest, SolidsAreClosedAndFaceOutwards) {
    const float pi = Math::Pi;
    // Expected volumes follow from the shapes. The bevel of 0.5 takes 12 edges * 0.125 = 1.5 and
    // five sixths of the eight corner cubes, which together hold 1. The box with a count of 3 is
    // mirrored as well, so six unit boxes make 6. The two L-shaped prisms list their points in
    // opposite directions and must both face outwards.
    const std::pair<const char*, float> cases[] = {
        {"<Box size='1 2 3'/>", 6},
        {"<Box size='2' bevel='0.5'/>", 8 - 1.5f - 5.0f / 6},
        {"<Box size='3' taper='0'/>", 9},
        {"<Box at='2 0 0' turn='10 20 30' mirror='X' count='3' step='0 2 0'/>", 6},
        {"<Cylinder height='2' sides='48'/>", 2 * pi},
        {"<Cylinder height='2' sides='24' arc='90'/>", pi / 2},
        {"<Cone height='3' sides='48' smooth='true'/>", pi},
        {"<Sphere sides='32' rings='24'/>", 4 * pi / 3},
        {"<Dome sides='32' rings='12' smooth='true'/>", 2 * pi / 3},
        {"<Torus radius='2' thickness='1' sides='16' rings='32' arc='180'/>", pi * pi / 2},
        {"<Prism points='0 0; 2 0; 2 1; 1 1; 1 2; 0 2'/>", 3},
        {"<Prism points='0 2; 1 2; 1 1; 2 1; 2 0; 0 0'/>", 3},
        {"<Tube points='0 0 0; 0 -1 0; 0 -2 0' sides='48'/>", 2 * pi},
    };
    for (const auto& [shape, volume] : cases) {
        const auto mesh = Build(shape);
        // The two percent leave room for flat facets, which hold a little less than the round
        // shape does.
        EXPECT_NEAR(Volume(*mesh), volume, volume * 0.02f) << shape;
        EXPECT_TRUE(NormalsFollowFaces(*mesh)) << shape;
    }
}

TEST_F(MeshTest, AStandingShapeRestsOnItsPlaceWithoutAnUnderside) {
    const auto mesh = Build("<Box size='2 4 2' on='0 1 0' scale='2'/>");
    EXPECT_FLOAT_EQ(mesh->GetBounds().Min().y, 1);
    EXPECT_FLOAT_EQ(mesh->GetBounds().Max().y, 9);
    // A whole box has 12 triangles; the two of the underside are left out. Its height is 4 * 2 =
    // 8, from 1 up to 9.
    EXPECT_EQ(mesh->TriangleCount(), 10);
}

TEST_F(MeshTest, ACoarseVersionHasTheSamePartsAndOutlineAndComesOnlyWhereItSaves) {
    const auto mesh = Build(R"(<Part name="Head" at="0 25 0"><Sphere radius="20" sides="48" rings="24"/></Part>
        <Box size="4" bevel="0.15"/><Sphere radius="0.001" at="25 0 0" finish="Neon"/>)");
    ASSERT_NE(mesh->Coarse(), nullptr);
    const Mesh& coarse = *mesh->Coarse();
    EXPECT_LT(coarse.TriangleCount(), mesh->TriangleCount() / 4);
    ASSERT_EQ(coarse.Parts().size(), 2u);
    EXPECT_EQ(coarse.Parts()[1].name, "Head");
    EXPECT_EQ(coarse.Parts()[1].position, mesh->Parts()[1].position);
    // The speck is gone, and the rest strays no more than is allowed where the coarse version shows: around the
    // ball and from pole to pole, each.
    const float allowed = Mesh::CoarseError / Mesh::CoarseScale;
    // The full model reaches x = 25 because of the speck; without it the ball's radius of 20 is
    // the limit.
    EXPECT_NEAR(coarse.GetBounds().Max().x, 20, 2 * allowed);
    EXPECT_NEAR(coarse.GetBounds().Min().y, -2, allowed);
    // The ball's surface, 4 * pi * 20 * 20, times the depth by which it may stray bounds the
    // change in volume.
    EXPECT_NEAR(Volume(coarse), Volume(*mesh), 4 * Math::Pi * 20 * 20 * 2 * allowed);
    EXPECT_TRUE(NormalsFollowFaces(coarse));

    // These few triangles leave nothing worth saving, so there is no coarse version and callers
    // get null.
    EXPECT_EQ(Build("<Box size='1 2 3'/><Cylinder at='0 2 0' sides='4'/>")->Coarse(), nullptr);
}

TEST_F(MeshTest, BadModelsNameTheirLine) {
    for (const char* shape : {"<Box radius='1'/>", "<Cube/>", "<Sphere sides='0'/>", "<Tube points='0 0 0;'/>"}) {
        EXPECT_THAT([&] { Build(shape); }, ThrowsMessage<DataError>(HasSubstr(".xml:2"))) << shape;
    }
    EXPECT_THAT([&] { Build("<Part count='40'/>"); }, ThrowsMessage<DataError>(HasSubstr("at most 31 parts")));
}

// A model that nobody uses any more can go, and is loaded again, the same, at its next use.
TEST_F(MeshTest, AModelThatNobodyUsesIsLoadedAgainAtItsNextUse) {
    std::shared_ptr<Mesh> used = Build("<Box/>");
    // Only a weak pointer is kept, so Content is the sole owner of this mesh and may release it,
    // while the box above is still held here.
    std::weak_ptr<Mesh> unused = Build("<Sphere/>");
    const int triangles = unused.lock()->TriangleCount();
    EXPECT_EQ(Content::ReleaseUnused<Mesh>(), 1);
    EXPECT_TRUE(unused.expired());
    EXPECT_EQ(Content::Load<Mesh>("model1"), used);
    const std::shared_ptr<Mesh> again = Content::Load<Mesh>("model2");
    EXPECT_EQ(again->TriangleCount(), triangles);
    EXPECT_EQ(Content::Load<Mesh>("model2"), again);
}

TEST_F(MeshTest, NamedPartsBecomeObjectsOnceAndMirror) {
    WriteContent("figure.xml", R"(<node>
        <MeshRenderer><Part name="Body" at="0 4 0"><Part name="LeftArm" at="-2 1 0" turn="0 0 -90" mirror="X"><Box/></Part></Part></MeshRenderer>
        <node name="RightArm"><node name="Tray" position="0 -1 0"/></node>
    </node>)");
    const Ref<SceneObject> figure = Template<>("figure").Instantiate();
    // Runs on the figure and on a copy of it: the copy already has its part objects and must not
    // grow a second set.
    for (const Ref<SceneObject>& each : {figure, Instantiate(figure)}) {
        ASSERT_EQ(each->ChildCount(), 1);
        ASSERT_EQ(each->Child(0).ChildCount(), 2);
        EXPECT_EQ(each->Find("Body/LeftArm")->Position(), Vector3(-2, 5, 0));
        // The mirrored arm takes over the RightArm node from the file, with its tray. It sits at
        // (2, 5, 0) and is turned by +90 degrees, which carries the tray's (0, -1, 0) to (1, 0,
        // 0), hence (3, 5, 0).
        EXPECT_LT(glm::distance(each->Find("Body/RightArm/Tray")->Position(), Vector3(3, 5, 0)), 1e-4f);
    }
}

// Copies drawn at one time share a part's motion; another time, also an earlier one, works it out again.
TEST_F(MeshTest, APartsMotionFollowsTheTimeAskedFor) {
    const std::shared_ptr<Mesh> mesh =
        Build("<Box/><Part swing='5 12 4' bob='0 1 0' spin='0 30 0' rate='0.8'><Box/></Part>");
    ASSERT_EQ(mesh->Parts().size(), 2);
    // The times repeat, go forward and go back, so a shared result kept for the wrong time would
    // differ from the part's own calculation.
    for (const double time : {0.25, 0.25, 1.5, 0.25, 0.0})
        EXPECT_EQ(mesh->MotionAt(1, time), mesh->Parts()[1].MotionAt(time));
    // Kept by value, so that the later call cannot change it; the comparison also shows that the
    // part does move.
    const Matrix early = mesh->MotionAt(1, 0.25);
    EXPECT_NE(early, mesh->MotionAt(1, 1.5));
}

TEST_F(MeshTest, AStaticBatchMergesOnlyWhatIsStill) {
    WriteContent("room.xml", R"(<node position="100 0 0"><StaticBatch/>
        <node position="-5 0 0" scale="-1 1 1"><MeshRenderer><Box/></MeshRenderer></node>
        <node position="5 0 0"><MeshRenderer><Box/></MeshRenderer></node>
        <node active="false"><MeshRenderer><Box/></MeshRenderer></node>
        <node name="Fan"><MeshRenderer><Part spin="0 90 0"><Box/></Part></MeshRenderer></node>
    </node>)");
    const Ref<SceneObject> room = Template<>("room").Instantiate();
    RunFrames();

    auto renderers = room->GetComponentsInChildren<MeshRenderer>();
    std::erase_if(renderers, [](const auto& renderer) { return !renderer->Enabled(); });
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0]->Node().Name(), "Fan");
    // Two unit boxes make 2. The one scaled by -1 is mirrored, so unless its triangles are turned
    // round in the merge it would count as -1 and the sum would be 0.
    EXPECT_NEAR(Volume(*renderers[1]->GetMesh()), 2, 1e-3f);
    // 100 - 5 - 0.5: the room's own position must count once, not again for the merged mesh.
    EXPECT_FLOAT_EQ(renderers[1]->WorldBounds().Min().x, 94.5f);
}

}  // namespace
