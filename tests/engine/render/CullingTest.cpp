/*
 * Moves, hides, relayers and reparents objects before a camera and checks what the culling
 * reports, both through the visibility callbacks and through CollectSeen. The larger tests run a
 * table of steps on one scene, each step starting from the state the last one left, and compare
 * the result with a frustum test made from scratch. The last two tests check that the camera's
 * projections agree with each other and that a particle effect keeps to its bounds and ends.
 */
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/mesh/MeshHandle.h"
#include "engine/scene/Template.h"
#include "support/EngineFixture.h"

namespace {

// Records visibility callbacks in order, '+' for visible and '-' for invisible, so a repeated or
// missing one shows in the string.
class Watcher : public Component {
public:
    std::string seen;
    // Runs inside the callback itself, which lets a test change the scene while the culling is
    // still telling others.
    std::function<void()> onVisible;

private:
    void OnBecameVisible() override {
        seen += '+';
        if (onVisible) onVisible();
    }
    void OnBecameInvisible() override { seen += '-'; }
};

class CullingTest : public EngineFixture {
protected:
    Ref<Watcher> AddThing(Vector3 position) {
        const Ref<SceneObject> thing = SceneObject::Create("Thing");
        thing->SetPosition(position);
        thing->AddComponent<MeshRenderer>();
        return thing->AddComponent<Watcher>();
    }

    // Initialized after the EngineFixture base is constructed, so each test starts with its own
    // camera, at the origin and facing +z, where AddThing's objects at z = 10 are in view.
    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
};

TEST_F(CullingTest, TellsOfEachChangeOnce) {
    const Ref<Watcher> thing = AddThing({0, 0, 10});
    WriteContent("wide.xml", "<Model><Box size='120 1 1'/></Model>");
    const auto mesh = [&](MeshHandle handle) { thing->GetComponent<MeshRenderer>()->SetMesh(std::move(handle)); };
    // Each step must turn visibility over exactly once, so a new step has to be placed where it
    // changes the verdict. The wide mesh, for example, is 120 across and centered on x = 50, so it
    // reaches from -10 to 110 and crosses the view again.
    const std::function<void()> steps[] = {
        [&] {},
        [&] { thing->Node().SetPosition({50, 0, 10}); },
        // Reaches back into view without moving.
        [&] { mesh(MeshHandle("wide")); },
        [&] { mesh({}); },
        [&] { camera->Node().LookAt({50, 0, 10}); },
        [&] { thing->Node().SetActive(false); },
        [&] { thing->Node().SetActive(true); },
        [&] { camera->SetCullingMask(1 << 3); },
        [&] { thing->Node().SetLayer(3); },
        [&] { camera->Node().Destroy(); },
    };
    std::string expected;
    for (const auto& step : steps) {
        step();
        // Several frames a step, so that a callback repeated while nothing changes would be
        // caught.
        RunFrames(3);
        // An empty string does not end with '+', so the first step expects '+', and the signs
        // alternate from there.
        expected += expected.ends_with('+') ? '-' : '+';
        ASSERT_EQ(thing->seen, expected);
    }
}

TEST_F(CullingTest, AListenerMayDestroyOrDisableThoseNotYetTold) {
    const Ref<Watcher> first = AddThing({0, 0, 10}), second = AddThing({0, 0, 10}), third = AddThing({0, 0, 10});
    // All three come into view in the same look. By the time the third's turn comes it is
    // inactive, so it must hear nothing, neither '+' nor '-'.
    first->onVisible = [&] {
        second->Node().DestroyImmediate();
        third->Node().SetActive(false);
    };
    RunFrames(2);
    EXPECT_EQ(third->seen, "");
}

// The culling looks again only at what the scene reports as moved or moved to another layer; whatever changes, its
// verdicts must be what a fresh look finds.
TEST_F(CullingTest, EveryKindOfChangeIsSeenAsAFreshLookSeesIt) {
    camera->SetCullingMask(~(1 << 3));
    const Ref<SceneObject> rig = SceneObject::Create("Rig");
    rig->SetPosition({0, 0, 10});
    const Ref<SceneObject> arm = SceneObject::Create("Arm", rig), hand = SceneObject::Create("Hand", arm);
    for (const Ref<SceneObject>& part : {arm, hand}) part->AddComponent<MeshRenderer>();
    // A second drawable on the same object, so that one can be switched off while the other stays
    // on.
    const Ref<MeshRenderer> glove = hand->AddComponent<MeshRenderer>();
    // The steps build on each other. With the arm turned by 90 degrees, the hand's local (0, 0,
    // 40) lies 40 to the side and out of view; once the arm sheds its turn, the same offset puts
    // it at z = 50, straight ahead.
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"the root moves away", [&] { rig->SetPosition({50, 0, 10}); }},
        {"and back", [&] { rig->SetPosition({0, 0, 10}); }},
        {"the middle moves", [&] { arm->SetLocalPosition({50, 0, 0}); }},
        {"a child moves to another parent", [&] { hand->SetParent(rig); }},
        {"to a hidden layer", [&] { hand->SetLayer(3); }},
        {"all to a seen one", [&] { rig->SetLayerRecursively(0); }},
        {"the middle comes back turned", [&] { arm->SetLocalPosition({}), arm->SetLocalEulerAngles({0, 90, 0}); }},
        {"below the middle again", [&] { hand->SetParent(arm), hand->SetLocalPosition({0, 0, 40}); }},
        {"the middle sheds its turn", [&] { arm->SetLocalRotation({}); }},
        {"switched off and on", [&] { arm->SetActive(false), RunFrames(), arm->SetActive(true); }},
        {"one of two drawables on it switched off", [&] { glove->SetEnabled(false); }},
        {"the other moves out of sight", [&] { hand->SetLocalPosition({500, 0, 40}); }},
        {"and back, both on", [&] { hand->SetLocalPosition({0, 0, 40}), glove->SetEnabled(true); }},
        {"the camera turns", [&] { camera->Node().SetEulerAngles({0, 180, 0}); }},
        {"and back", [&] { camera->Node().SetEulerAngles({}); }},
    };
    // What the camera draws is looked at too, also right after a change, before the culling's next look.
    const auto check = [&](const char* step, bool culledSince = true) {
        // Built anew at every check from the camera's present matrix, so the expected verdict owes
        // nothing to what the culling remembers.
        const Frustum fresh(camera->CullingMatrix());
        std::vector<const Drawable*> drawn;
        Engine::Get<Culling>().CollectSeen(*camera, drawn);
        for (const Ref<SceneObject>& part : {arm, hand}) {
            for (const Ref<MeshRenderer>& drawable : part->GetComponents<MeshRenderer>()) {
                if (!drawable->IsActiveAndEnabled()) continue;
                const bool seen = camera->SeesLayer(part->Layer()) && fresh.Touches(drawable->WorldBounds());
                // IsVisible is settled by the culling's look during a frame, so straight after a
                // change it may still hold the old verdict and is not compared.
                if (culledSince) EXPECT_EQ(drawable->IsVisible(), seen) << step << ": " << part->Name();
                // Counted rather than searched for, since a drawable listed twice would be drawn
                // twice.
                EXPECT_EQ(std::ranges::count(drawn, static_cast<const Drawable*>(drawable.Get())), seen ? 1 : 0)
                    << step << ", drawn: " << part->Name();
            }
        }
    };
    RunFrames();
    check("at first");
    for (const auto& [step, change] : steps) {
        change();
        check(step, false);
        RunFrames();
        check(step);
        // A frame in which nothing happens keeps them.
        RunFrames();
        check(step);
    }
    // The last step brings everything back into view, so this fixes one verdict without the help
    // of the frustum used in the checks.
    EXPECT_TRUE(glove->IsVisible());
}

// An interface's camera passes the world's drawables over while none of them is on its layers; the moment one is, it
// draws it, before the culling's next look as well as after.
TEST_F(CullingTest, ACameraOfOtherLayersSeesWhatComesOntoThemAtOnce) {
    const Ref<Camera> overlay = SceneObject::Create("Overlay")->AddComponent<Camera>();
    overlay->SetCullingMask(1 << 5);
    const Ref<SceneObject> rig = SceneObject::Create("Rig");
    const Ref<Watcher> thing = AddThing({0, 0, 10}), other = AddThing({0, 0, 10});
    other->Node().SetParent(rig);
    // Declared outside the table because the step that creates it and the two that switch it off
    // and on share it.
    Ref<SceneObject> late;
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"nothing changes", [] {}},
        {"one moves to its layer", [&] { thing->Node().SetLayer(5); }},
        {"and back", [&] { thing->Node().SetLayer(0); }},
        {"one comes below an object that moves to it", [&] { rig->SetLayerRecursively(5); }},
        {"and back", [&] { rig->SetLayerRecursively(0); }},
        {"one is added on it",
         [&] {
             late = SceneObject::Create("Late");
             // The layer is set before the renderer is added, so the drawable is on the overlay's
             // layer from the moment it exists and no change of layer announces it.
             late->SetLayer(5);
             late->SetPosition({0, 0, 10});
             late->AddComponent<MeshRenderer>();
         }},
        {"it is switched off", [&] { late->SetActive(false); }},
        {"and on again", [&] { late->SetActive(true); }},
    };
    const auto check = [&](const char* step) {
        for (const Ref<Camera>& each : {camera, overlay}) {
            const Frustum fresh(each->CullingMatrix());
            std::vector<const Drawable*> expected, drawn;
            for (const Drawable* drawable : Engine::Get<Culling>().Drawables())
                if (each->SeesLayer(drawable->Node().Layer()) && fresh.Touches(drawable->WorldBounds()))
                    expected.push_back(drawable);
            Engine::Get<Culling>().CollectSeen(*each, drawn);
            // Compares order as well as content: CollectSeen must keep the order of Drawables().
            EXPECT_EQ(drawn, expected) << step << ", " << each->Node().Name();
        }
    };
    RunFrames();
    for (const auto& [step, change] : steps) {
        change();
        check(step);
        RunFrames();
        check(step);
    }
}

TEST_F(CullingTest, RaysScreenPointsAndTheProjectionAgree) {
    camera->Node().SetPosition({258, 830, 0});
    camera->Node().SetEulerAngles({55, -90, 0});
    camera->SetFieldOfView(11);
    camera->SetOrthographicSize(100);
    for (const bool orthographic : {false, true}) {
        camera->SetOrthographic(orthographic);
        const Vector3 point(-360, 0, 34);
        const Vector2 pixel = camera->WorldToScreenPoint(point);
        // The point lies to the right of and above the middle of the screen, (270, 480), so an
        // axis mirrored in every mapping alike would still be noticed.
        EXPECT_GT(pixel.x, 270);
        EXPECT_GT(pixel.y, 480);

        const Vector4 clip = camera->CullingMatrix() * Vector4(point, 1);
        // Clip coordinates divided by w run from -1 to 1; adding 1 and multiplying by half the
        // screen's size gives pixels.
        EXPECT_LT(glm::distance((Vector2(clip) / clip.w + 1.0f) * Vector2(270, 480), pixel), 0.1f);
        const Ray ray = camera->ScreenPointToRay(pixel);
        // The point has y = 0, so the ray is followed to where its height is zero: origin.y + t *
        // direction.y = 0 gives t = -origin.y / direction.y.
        EXPECT_LT(glm::distance(ray.PointAt(-ray.origin.y / ray.direction.y), point), 0.05f);
    }
}

TEST_F(CullingTest, ParticlesStayInTheirBoundsAndTheEffectEnds) {
    WriteContent("puff.xml",
                 R"(<node position="0 0 30"><ParticleSystem playOnAwake="false" burst="10" rate="20" duration="0.5"
        speed="5 9" spread="0 180" gravity="20" drag="1" lifetime="1" area="2"/></node>)");
    const Ref<ParticleSystem> puff = Template<ParticleSystem>("puff").Instantiate();
    EXPECT_FALSE(puff->IsPlaying());
    puff->Play();
    RunSeconds(0.9);
    // The burst of 10 and 20 a second for 0.5 seconds make 20, and at 0.9 seconds none has reached
    // its lifetime of 1. The last is born at 0.5 and gone by 1.5, before the check at 1.6.
    EXPECT_NEAR(puff->ParticleCount(), 20, 1);
    for (int i = 0; i < puff->ParticleCount(); ++i) {
        // Particle positions are local to the effect's node, while the bounds are in world space.
        EXPECT_TRUE(puff->WorldBounds().Contains(puff->Node().TransformPoint(puff->ParticleAt(i).position)));
    }
    RunSeconds(0.7);
    EXPECT_FALSE(puff->IsPlaying());
}

}  // namespace
