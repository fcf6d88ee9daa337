#include <set>

#include "engine/app/GameWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Portraits.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/scene/Template.h"
#include "support/EngineFixture.h"

namespace {

// A base, so that the window outlives the engine.
struct Offscreen {
    GameWindow window{{.offscreen = true}};
};

// The camera shows y from -5 to 5, and x from -2.8 to 2.8.
class RendererTest : Offscreen, public EngineFixture {
protected:
    RendererTest() {
        camera->Node().SetPosition({0, 0, -20});
        camera->SetOrthographic(true);
    }

    Ref<MeshRenderer> Show(const std::string& shapes) {
        const std::string path = "thing" + std::to_string(++_things);
        WriteContent(path + ".xml",
                     "<node><MeshRenderer><Group finish='Neon'>" + shapes + "</Group></MeshRenderer></node>");
        return Template<MeshRenderer>(path).Instantiate();
    }

    // "RRGGBBAA" at a share of the picture from its top left.
    static std::string At(const Picture& picture, float x, float y) {
        const auto* pixel = &picture.pixels[(int(y * picture.height) * picture.width + int(x * picture.width)) * 4];
        return fmt::format("{:02x}{:02x}{:02x}{:02x}", pixel[0], pixel[1], pixel[2], pixel[3]);
    }

    Picture Draw() {
        RunFrames();
        renderer.DrawFrame();
        return renderer.ReadScreen();
    }

    Renderer& renderer = Engine::Get<Renderer>();
    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();

private:
    int _things = 0;
};

TEST_F(RendererTest, ScreenTextureAndPortraitShowTheOutsideTheRightWayUp) {
    // The green box shows only if the red one is drawn inside out.
    const auto thing = Show(
        "<Box size='5 4 4' at='0 2.5 0' color='#f00'/><Box at='0 2.5 0' color='#0f0'/>"
        "<Box size='2' at='1.5 -3.5 0' color='#00f'/>");
    const auto texture = std::make_shared<RenderTexture>(54, 96);
    const auto portrait = Portraits::Of(thing->GetMesh(), {}, 64);
    std::vector<Picture> pictures{Draw()};
    RenderQuality::SetRenderScale(0.5f);
    pictures.push_back(Draw());
    camera->SetTargetTexture(texture);
    camera->Render();
    pictures.push_back(texture->ReadPixels());

    for (const Picture& picture : pictures) {
        EXPECT_EQ(At(picture, 0.5f, 0.25f), "ff0000ff");
        EXPECT_EQ(At(picture, 0.75f, 0.85f), "0000ffff");
        EXPECT_EQ(At(picture, 0.25f, 0.85f), "000000ff");
    }
    EXPECT_EQ(At(portrait->ReadPixels(), 0.5f, 0.28f), "ff0000ff");
    EXPECT_EQ(At(portrait->ReadPixels(), 0.02f, 0.98f), "00000000");
}

TEST_F(RendererTest, ModelPortraitsShareOneTextureEachInASquareOfItsOwn) {
    const std::array colors{"ff0000ff", "00ff00ff", "0000ffff"};
    std::vector<Sprite> portraits;
    for (const std::string color : colors) {
        WriteContent("models/" + color + ".xml", "<Model><Box size='4' color='#" + color + "' finish='Neon'/></Model>");
        portraits.emplace_back("model:models/" + color);
        // The last one joins a texture already drawn and shown.
        if (portraits.size() == 2) Draw();
    }
    EXPECT_EQ(portraits[0].GetTexture(), portraits[2].GetTexture());
    EXPECT_EQ(portraits[1].Size(), Vector2(Portraits::Size));
    Draw();

    const Picture picture = static_cast<RenderTexture*>(portraits[0].GetTexture())->ReadPixels();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const Rect area = portraits[i].TextureArea();
        EXPECT_EQ(At(picture, area.Center().x, area.Center().y), colors[i]) << i;
        EXPECT_EQ(At(picture, area.x + 0.01f, area.y + 0.01f), "00000000") << i;
    }
}

TEST_F(RendererTest, MaterialsFillTintAndOutlineAndLightAdds) {
    const auto bar = Show("<Box size='4 2 1' fill='X' paint='Shirt'/>");
    Show("<Plane size='20 1' at='0 0 -5' turn='-90 0 0' color='#00f' finish='Light'/>");
    const auto box = Show("<Box at='0 -3 0' color='#0f0'/>");
    bar->SetFill(0.5f);
    bar->GetMaterial().shirt = {1, 0, 0};
    box->SetOutline(true);
    box->Node().SetLocalScale({-1, 1, 1});

    const Picture picture = Draw();
    EXPECT_EQ(At(picture, 0.45f, 0.42f), "ff0000ff");
    EXPECT_EQ(At(picture, 0.55f, 0.42f), "000000ff");
    EXPECT_EQ(At(picture, 0.45f, 0.5f), "ff00ffff");
    EXPECT_EQ(At(picture, 0.5f, 0.8f), "00ff00ff");
    EXPECT_EQ(At(picture, 0.5f, 0.87f), "ffffffff");
}

// A program keeps the colours of its last draw, from one frame to the next, and is sent only what differs.
TEST_F(RendererTest, EachDrawShowsItsOwnColoursAsTheyAreThatFrame) {
    // Each with a program of its own: copies, a fill, and glass.
    const std::array boxes{Show("<Box at='-1.5 0 0'/>"), Show("<Box at='1.5 0 0' fill='X'/>"),
                           Show("<Box at='0 3 0'/>")};
    const Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};
    const struct {
        Color left, right, top;
        const char* seen;
    } steps[] = {
        {red, red, red, "ff0000ff ff0000ff 800000ff"},      {red, green, red, "ff0000ff 00ff00ff 800000ff"},
        {green, green, blue, "00ff00ff 00ff00ff 000080ff"}, {blue, green, blue, "0000ffff 00ff00ff 000080ff"},
        {blue, green, blue, "0000ffff 00ff00ff 000080ff"},  {red, red, green, "ff0000ff ff0000ff 008000ff"},
    };
    for (const auto& [left, right, top, seen] : steps) {
        boxes[0]->SetColor(left);
        boxes[1]->SetColor(right);
        boxes[2]->SetColor(top.WithAlpha(0.5f));
        const Picture picture = Draw();
        EXPECT_EQ(fmt::format("{} {} {}", At(picture, 0.23f, 0.5f), At(picture, 0.77f, 0.5f), At(picture, 0.5f, 0.2f)),
                  seen);
    }
}

TEST_F(RendererTest, PartsAndInstancesCostOneDrawAndWhatIsOutOfViewNone) {
    Draw();
    const RenderStats empty = renderer.Stats();
    const auto figure = Show("<Part name='Arm' count='5'><Box/></Part>");
    Show("<Box at='50 0 0'/>");
    figure->Node().Find("Arm")->SetLocalPosition({0, 4, 0});
    EXPECT_EQ(At(Draw(), 0.5f, 0.1f), "ffffffff");
    EXPECT_EQ(renderer.Stats().drawCalls, empty.drawCalls + 1);
    EXPECT_EQ(renderer.Stats().triangles, 60);

    const std::array places{Math::Compose({0, -2, 0}, {}, Vector3(1)), Math::Compose({0, -4, 0}, {}, Vector3(1))};
    renderer.DrawInstanced(figure->GetMesh(), {}, places);
    renderer.DrawFrame();
    EXPECT_EQ(renderer.Stats().drawCalls, empty.drawCalls + 2);
    EXPECT_EQ(At(renderer.ReadScreen(), 0.5f, 0.9f), "ffffffff");
    EXPECT_EQ(At(Draw(), 0.5f, 0.9f), "000000ff");
}

// Guests of one model stand in poses of their own, and are drawn as copies that read their poses from a texture.
TEST_F(RendererTest, FiguresOfOneModelShareADrawCallEachInItsOwnPose) {
    Draw();
    const RenderStats empty = renderer.Stats();
    WriteContent(
        "figure.xml",
        "<node><MeshRenderer><Group finish='Neon'><Part name='Arm'><Box/></Part></Group></MeshRenderer></node>");
    const Template<MeshRenderer> figure("figure");
    const std::array figures{figure.Instantiate(), figure.Instantiate(), figure.Instantiate()};
    for (int i = 0; i < 3; ++i) {
        figures[i]->Node().SetPosition({i * 2.0f - 2, 0, 0});
        figures[i]->Node().Find("Arm")->SetLocalPosition({0, i * 3.0f - 3, 0});
    }

    // x from -2 to 2 and y from -3 to 3 lie at 0.14 to 0.86 and 0.8 to 0.2 of the picture.
    const auto seen = [&](const Picture& picture) {
        std::string arms;
        for (const float x : {0.14f, 0.5f, 0.86f})
            for (const float y : {0.8f, 0.5f, 0.2f}) arms += At(picture, x, y) == "ffffffff" ? '#' : '.';
        return arms;
    };
    EXPECT_EQ(seen(Draw()), "#...#...#");
    EXPECT_EQ(renderer.Stats().drawCalls, empty.drawCalls + 1);

    // One in other colours is drawn on its own, and so is one with an outline, which takes a second call for it.
    figures[2]->SetColor({1, 0, 0});
    EXPECT_EQ(seen(Draw()), "#...#....");
    EXPECT_EQ(renderer.Stats().drawCalls, empty.drawCalls + 2);
    figures[1]->SetOutline(true);
    Draw();
    EXPECT_EQ(renderer.Stats().drawCalls, empty.drawCalls + 4);

    // Back in the same colours as the others, each rejoins the crowd, whatever the sign of a zero in its colours.
    figures[1]->SetOutline(false);
    figures[2]->SetColor(figures[0]->GetColor());
    figures[2]->GetMaterial().grey = -0.0f;
    EXPECT_EQ(seen(Draw()), "#...#...#");
    EXPECT_EQ(renderer.Stats().drawCalls, empty.drawCalls + 1);
}

// A figure keeps its joints as plain pointers between deaths of objects.
TEST_F(RendererTest, APartWhoseJointIsGoneIsDrawnAtRest) {
    const auto figure = Show("<Part name='Arm'><Box/></Part>");
    const Ref<SceneObject> arm = figure->Node().Find("Arm");
    arm->SetLocalPosition({0, 4, 0});
    EXPECT_EQ(At(Draw(), 0.5f, 0.1f), "ffffffff");
    arm->DestroyImmediate();
    const Picture rest = Draw();
    EXPECT_EQ(At(rest, 0.5f, 0.1f), "000000ff");
    EXPECT_EQ(At(rest, 0.5f, 0.5f), "ffffffff");

    // Made anew with another mesh, where the old joints are no more.
    figure->SetMesh(Show("<Part name='Hand' at='0 -4 0'><Box/></Part>")->GetMesh());
    figure->Node().Find("Hand")->SetLocalPosition({0, 4, 0});
    EXPECT_EQ(At(Draw(), 0.5f, 0.1f), "ffffffff");
}

// A figure's blob shadow is one more draw of the frame, at the levels of quality that have shadows and at no other.
TEST_F(RendererTest, AFigureCastsItsShadowAtTheLevelsThatHaveShadows) {
    WriteContent("shaded.xml", "<node><MeshRenderer shadow='1'><Box/></MeshRenderer></node>");
    WriteContent("plain.xml", "<node><MeshRenderer><Box/></MeshRenderer></node>");
    const auto drawCallsWith = [&](const char* path) {
        const Ref<MeshRenderer> figure = Template<MeshRenderer>(path).Instantiate();
        Draw();
        const int calls = renderer.Stats().drawCalls;
        figure->Node().DestroyImmediate();
        return calls;
    };
    ASSERT_GT(RenderQuality::LevelCount(), 1);
    std::set<bool> seen;
    for (int level = 0; level < RenderQuality::LevelCount(); ++level) {
        RenderQuality::SetLevel(level);
        const bool shadows = RenderQuality::Current().shadows;
        seen.insert(shadows);
        EXPECT_EQ(drawCallsWith("shaded"), drawCallsWith("plain") + (shadows ? 1 : 0)) << "level " << level;
    }
    EXPECT_EQ(seen.size(), 2u) << "levels with and without shadows";
}

// Culling has its verdicts from the frame's visibility phase; drawing may come after more has moved.
TEST_F(RendererTest, WhatMovesAfterTheFrameIsDrawnWhereItIsThen) {
    Draw();
    const int empty = renderer.Stats().drawCalls;
    const auto box = Show("<Box/>");
    SceneObject& eye = camera->Node();
    const struct {
        const char* step;
        std::function<void()> change;
        bool drawn;
    } steps[] = {
        {"in view", [&] { camera->SetCullingMask(~(1 << 4)); }, true},
        {"box moved away", [&] { box->Node().SetPosition({50, 0, 0}); }, false},
        {"camera followed", [&] { eye.SetPosition({50, 0, -20}); }, true},
        {"camera back", [&] { eye.SetPosition({0, 0, -20}); }, false},
        {"box back", [&] { box->Node().SetPosition({}); }, true},
        {"box on a layer out of sight", [&] { box->Node().SetLayer(4); }, false},
    };
    for (const auto& [step, change, drawn] : steps) {
        RunFrames();
        change();
        renderer.DrawFrame();
        EXPECT_EQ(renderer.Stats().drawCalls, empty + drawn) << step;
    }
}

TEST_F(RendererTest, AModelTurnsCoarseWhenSmallOnScreenAndBackOnlyWellAboveThatSize) {
    Draw();
    const RenderStats empty = renderer.Stats();
    const auto ball = Show("<Sphere sides='48' rings='24'/>");
    const Mesh& mesh = *ball->GetMesh();
    // A lens that shows the ball at that share of the scale at which it may turn coarse.
    const auto across = [&](float share) {
        camera->SetOrthographicSize(camera->PixelSize().y / (2 * share * Mesh::CoarseScale));
        Draw();
        EXPECT_EQ(renderer.Stats().drawCalls, empty.drawCalls + 1) << share;
        return renderer.Stats().triangles;
    };
    // The coarse version is built when the ball first looks small, and drawn in that frame.
    const int first = across(0.5f);
    ASSERT_NE(mesh.Coarse(), nullptr);
    const int fine = mesh.TriangleCount(), coarse = mesh.Coarse()->TriangleCount();
    EXPECT_EQ(first, empty.triangles + coarse);
    const std::pair<float, int> steps[] = {{3, fine},      {1.05f, fine}, {0.98f, coarse}, {0.3f, coarse},
                                           {1.1f, coarse}, {1.2f, fine},  {1.1f, fine},    {0.9f, coarse}};
    for (const auto& [share, triangles] : steps) EXPECT_EQ(across(share), empty.triangles + triangles) << share;
}

}  // namespace

TEST_F(RendererTest, AnOverlayCameraDrawsOnlyInTheStackOfABaseCameraRightAfterIt) {
    constexpr int OwnLayer = 3;
    Show("<Box size='4 4 1' color='#f00'/>");
    const auto top = Show("<Box size='2 2 1' color='#0f0'/>");
    top->Node().SetLayer(OwnLayer);
    camera->SetCullingMask(~(1 << OwnLayer));
    const Ref<Camera> overlay = SceneObject::Create("Overlay")->AddComponent<Camera>();
    overlay->Node().SetPosition({0, 0, -20});
    overlay->SetOrthographic(true);
    overlay->SetCullingMask(1 << OwnLayer);
    overlay->SetClears(false);
    overlay->SetRenderType(CameraRenderType::Overlay);
    // Lower in depth than the base, which must not put it first.
    overlay->SetDepth(-5);
    EXPECT_EQ(Camera::Main(), camera.Get());

    const auto middle = [&] { return At(Draw(), 0.5f, 0.5f); };
    EXPECT_EQ(middle(), "ff0000ff");
    camera->AddToStack(*overlay);
    camera->AddToStack(*overlay);
    EXPECT_EQ(camera->Stack().size(), 1u);
    EXPECT_TRUE(overlay->DrawsToScreen());
    EXPECT_EQ(middle(), "00ff00ff");
    EXPECT_EQ(At(renderer.ReadScreen(), 0.5f, 0.3f), "ff0000ff");

    overlay->SetEnabled(false);
    EXPECT_EQ(middle(), "ff0000ff");
    overlay->SetEnabled(true);
    camera->SetEnabled(false);
    EXPECT_FALSE(overlay->DrawsToScreen());
    EXPECT_EQ(middle(), "000000ff");
}
