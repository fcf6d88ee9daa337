/*
 * Draws a frame in a fixed order: waiting portraits, cameras with a target texture, cameras of the
 * screen with their stacks, then the overlay passes. Each world is queued in the one MeshDrawer,
 * drawn into the one SceneBuffer and copied from there to its target, where the world passes paint
 * over it. Since drawer and buffer are shared, a world has to be copied out before the next is
 * begun. Instanced batches collect in the state until the next frame's input phase empties them.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <SDL_video.h>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/rx/Event.h"
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/render/Drawable.h"
#include "engine/render/Light.h"
#include "engine/render/Portraits.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneBuffer.h"
#include "engine/render/mesh/MeshDrawer.h"

namespace {

// Portraits are drawn this many times as large and scaled down.
constexpr int PortraitOversampling = 2;

// The screen is whichever framebuffer is bound on entry, which need not be 0, so it is asked for
// and bound again later.
GLuint CurrentFramebuffer() {
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer;
}

RenderView ScreenView() {
    const Rect area = Screen::Viewport();
    return {.viewProjection = glm::ortho(0.0f, area.width, 0.0f, area.height, -1e5f, 1e5f),
            .x = Math::RoundToInt(area.x),
            .y = Math::RoundToInt(area.y),
            .width = Screen::Width(),
            .height = Screen::Height()};
}

RenderView ViewOf(const Camera& camera) {
    RenderView view = ScreenView();
    view.viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    // The new view leaves x and y at 0, as the screen's offset means nothing in a texture. The
    // flip sends clip y = 1 to -1, the framebuffer's lowest row, which is v = 0.
    if (const auto& target = camera.TargetTexture()) {
        // Turned over, since a texture starts with its top row.
        view = {.viewProjection = glm::scale(Matrix(1), {1, -1, 1}) * view.viewProjection,
                .width = target->Width(),
                .height = target->Height()};
    }
    view.camera = &camera;
    return view;
}

Illumination IlluminationFor(const Camera& camera) {
    // The first light on a layer that the camera sees wins, and without one the default
    // illumination is used.
    for (const Light* light : Engine::Get<Culling>().Lights()) {
        if (camera.SeesLayer(light->Node().Layer())) return light->GetIllumination();
    }
    return {};
}

void Clear(Color color) {
    // glClear obeys the scissor test and the depth mask, so both are reset first. The colour is
    // premultiplied: white at alpha 0.5 clears to 0.5 in all four channels.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Called again before the passes, since the copy of the world may have left blending off.
void PrepareForPasses(const RenderView& view) {
    glViewport(view.x, view.y, view.width, view.height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

struct Renderer::State {
    struct Batch {
        std::shared_ptr<const Mesh> mesh;
        Material material;
        // The batch's range in instances, kept as indices because that vector may move its
        // contents as it grows.
        std::size_t first, count;
    };

    void DrawAll();
    void PreparePasses(const std::vector<Camera*>& cameras);
    void DrawPortraits();
    void DrawCamera(const Camera& camera, GLuint screen);
    // Whether anything was queued.
    bool QueueWorld(const RenderView& view, float pixelHeight);
    void DrawQueued(Vector2 size, Color background);

    MeshDrawer drawer;
    SceneBuffer buffer;
    RenderStats stats;
    Event<RenderView> worldPasses;
    Event<RenderView> overlayPasses;
    Event<std::span<const RenderView>> preparations;
    std::vector<RenderView> preparedViews;
    std::vector<Batch> batches;
    std::vector<MeshInstance> instances;
    std::vector<const Drawable*> seen;
    // Emptied when a frame starts and not after drawing, so that a second DrawAll in the same
    // frame still finds the batches.
    Subscription frameStart = Engine::OnFrame(FramePhase::Input, [this] {
        batches.clear();
        instances.clear();
    });
};

void Renderer::State::DrawAll() {
    // Has to be read before DrawPortraits, which binds other framebuffers.
    const GLuint screen = CurrentFramebuffer();
    Clear(Color::Black());
    DrawPortraits();
    // Reset after the portraits, so that their cost is not counted in the frame's.
    stats = {};

    // Textures come first, so that what shows them is not a frame behind. A pass may switch cameras on or off.
    // Overlay cameras come right after the base camera whose stack they are in.
    const std::vector<Camera*>& cameras = Engine::Get<Culling>().Cameras();
    PreparePasses(cameras);
    for (const bool toTexture : {true, false}) {
        // Goes by index and asks for the size each time, because a pass may change the list during
        // the loop.
        for (std::size_t i = 0; i < cameras.size(); ++i) {
            const Camera& camera = *cameras[i];
            if (camera.RenderType() != CameraRenderType::Base || (camera.TargetTexture() != nullptr) != toTexture)
                continue;
            Guarded(camera, [&] { DrawCamera(camera, screen); });
            if (toTexture) continue;
            // Loops over a copy, so that a pass may change the stack. Each reference is tested
            // only when its turn comes.
            for (const Ref<Camera>& stacked : std::vector(camera.Stack())) {
                if (stacked && stacked->DrawsToScreen()) Guarded(*stacked, [&] { DrawCamera(*stacked, screen); });
            }
        }
    }

    const RenderView view = ScreenView();
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    PrepareForPasses(view);
    overlayPasses(view);
}

// The cameras' views that the loop above runs the world passes for, in the same order, as far as they can be told
// before it runs. The overlay is left out: painted ahead of the world's passes it comes out a little differently, by
// one in a channel here and there, most likely since it then takes other room in the pages that new sprites and letters
// are rasterised into.
void Renderer::State::PreparePasses(const std::vector<Camera*>& cameras) {
    if (!preparations.HasSubscribers()) return;
    preparedViews.clear();
    for (const bool toTexture : {true, false}) {
        for (const Camera* camera : cameras) {
            if (camera->RenderType() != CameraRenderType::Base || (camera->TargetTexture() != nullptr) != toTexture)
                continue;
            preparedViews.push_back(ViewOf(*camera));
            if (toTexture) continue;
            for (const Ref<Camera>& stacked : camera->Stack()) {
                if (stacked && stacked->DrawsToScreen()) preparedViews.push_back(ViewOf(*stacked));
            }
        }
    }
    // The span points into preparedViews, which the next call refills, so a subscriber must not
    // keep it.
    preparations(std::span<const RenderView>(preparedViews));
}

// Draws each sitting at twice its size in the scene buffer and lets CopyOut shrink it into its
// square: one of 256 is drawn at 512 by 512.
void Renderer::State::DrawPortraits() {
    std::vector<std::shared_ptr<RenderTexture>> drawn;
    for (const Portraits::Sitting& sitting : Portraits::TakeWaiting()) {
        // A picture that nobody holds any more is skipped. The lock keeps the others alive until
        // their mipmaps are built.
        const std::shared_ptr<RenderTexture> picture = sitting.picture.lock();
        if (!picture) continue;
        sitting.SetUp(drawer);
        DrawQueued(Vector2(sitting.size * PortraitOversampling), Color::Clear());
        picture->BindAsTarget();
        glViewport(sitting.x, sitting.y, sitting.size, sitting.size);
        // Without blending the copy replaces what the square held, alpha included.
        glDisable(GL_BLEND);
        buffer.CopyOut(true);
        // Sittings may share a texture, so each texture is listed once and gets its mipmaps after
        // the last copy.
        if (std::ranges::find(drawn, picture) == drawn.end()) drawn.push_back(picture);
    }
    for (const std::shared_ptr<RenderTexture>& picture : drawn) picture->BuildMipmaps();
}

void Renderer::State::DrawCamera(const Camera& camera, GLuint screen) {
    const RenderView view = ViewOf(camera);
    const RenderQuality::Tier& quality = RenderQuality::Current();
    // A target texture is drawn at full size. For the screen, a tier's 0.5 with a render scale of
    // 0.8 gives 0.4, so 1000 pixels become 400.
    const float scale = camera.TargetTexture() ? 1 : quality.resolution * RenderQuality::RenderScale();
    // One that clears nothing and sees nothing of the world, as an interface's camera, adds only its passes.
    const bool drawsWorld = QueueWorld(view, camera.PixelSize().y * scale) || camera.Clears();
    // QueueWorld stands first in the condition above because it also fills the drawer; after
    // Clears() it would be skipped for cameras that clear. A camera that does not clear starts
    // from transparent, so that its copy blends over what is there.
    if (drawsWorld) DrawQueued(camera.PixelSize() * scale, camera.Clears() ? camera.BackgroundColor() : Color::Clear());

    // The target is bound only now, since DrawQueued leaves the scene buffer bound.
    if (camera.TargetTexture()) {
        camera.TargetTexture()->BindAsTarget();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
    }
    if (drawsWorld) {
        PrepareForPasses(view);
        if (camera.Clears()) glDisable(GL_BLEND);
        buffer.CopyOut(quality.smoothEdges && camera.AllowsMsaa());
        ++stats.drawCalls;
    }

    PrepareForPasses(view);
    worldPasses(view);
}

bool Renderer::State::QueueWorld(const RenderView& view, float pixelHeight) {
    const Camera& camera = *view.camera;
    drawer.Begin({.viewProjection = view.viewProjection,
                  .rotation = camera.Node().Rotation(),
                  .illumination = IlluminationFor(camera),
                  .time = Time::GameTime(),
                  .upsideDown = camera.TargetTexture() != nullptr,
                  .pixelHeight = pixelHeight,
                  .shadows = RenderQuality::Current().shadows});
    // The vector is a member so that its memory is reused from camera to camera.
    seen.clear();
    Engine::Get<Culling>().CollectSeen(camera, seen);
    for (const Drawable* drawable : seen) drawable->Draw(drawer);
    if (!camera.SeesLayer(0)) return !seen.empty();
    for (const Batch& batch : batches) {
        // After batches of 3 and 5 matrices, the second has first = 3 and count = 5.
        drawer.AddInstances(*batch.mesh, batch.material, std::span(instances).subspan(batch.first, batch.count));
    }
    return !seen.empty() || !batches.empty();
}

void Renderer::State::DrawQueued(Vector2 size, Color background) {
    // At least one pixel a side: 3 pixels at a scale of 0.1 would round to 0.
    buffer.Begin(std::max(Math::RoundToInt(size.x), 1), std::max(Math::RoundToInt(size.y), 1));
    Clear(background);
    drawer.End(stats);
}

Renderer::Renderer() : _state(std::make_unique<State>()) {}
Renderer::~Renderer() = default;

// Draws at most twice. A portrait first asked for in the second run waits for the next frame.
void Renderer::DrawFrame() {
    _state->DrawAll();
    // The interface has just asked for a portrait that was not drawn yet.
    if (Portraits::AnyWaiting()) _state->DrawAll();
}

Picture Renderer::ReadScreen() const {
    const RenderView view = ScreenView();
    const std::size_t rowSize = static_cast<std::size_t>(view.width) * 4;
    Picture picture{view.width, view.height, std::vector<std::uint8_t>(rowSize * view.height)};
    std::uint8_t* pixels = picture.pixels.data();
    for (int row = 0; row < view.height; ++row) {
        // GL counts rows from the bottom and the picture from the top, so rows are read singly: at
        // a height of 600, row 0 comes from y + 599.
        glReadPixels(view.x, view.y + view.height - 1 - row, view.width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels + row * rowSize);
    }
    // Makes the picture opaque, whatever alpha blending left in the framebuffer.
    for (std::size_t alpha = 3, end = picture.pixels.size(); alpha < end; alpha += 4) pixels[alpha] = 255;
    return picture;
}

Subscription Renderer::AddWorldPass(Pass pass) { return _state->worldPasses.Subscribe(std::move(pass)); }
Subscription Renderer::AddOverlayPass(Pass pass) { return _state->overlayPasses.Subscribe(std::move(pass)); }
Subscription Renderer::AddPassPreparation(Preparation prepare) {
    return _state->preparations.Subscribe(std::move(prepare));
}

void Renderer::DrawInstanced(const MeshHandle& mesh, const Material& material, std::span<const Matrix> matrices) {
    if (!mesh || matrices.empty()) return;
    // The batch takes the present end of instances as its start, so it must be added before the
    // matrices.
    _state->batches.push_back({mesh.Shared(), material, _state->instances.size(), matrices.size()});
    for (const Matrix& matrix : matrices) _state->instances.push_back({matrix});
}

void Renderer::DrawToTexture(const Camera& camera) {
    // Without a target texture or a current GL context nothing is drawn.
    if (!camera.TargetTexture() || !SDL_GL_GetCurrentContext()) return;
    const GLuint screen = CurrentFramebuffer();
    _state->DrawCamera(camera, screen);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
}

void Renderer::CountDraw(int triangles) {
    ++_state->stats.drawCalls;
    _state->stats.triangles += triangles;
}

const RenderStats& Renderer::Stats() const { return _state->stats; }
