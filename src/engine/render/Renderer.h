#pragma once

#include <functional>
#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/render/Picture.h"

class Camera;
class MeshHandle;
struct Material;

// What the last drawn frame cost.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

// What a pass draws for. The framebuffer and viewport are set, depth test and
// face culling are off, and blending is on for premultiplied alpha. A pass may
// change programs, buffers, textures and blending, but leaves the scissor test
// off.
struct RenderView {
    // None for the overlay.
    const Camera* camera = nullptr;
    // To clip space: from the world, or for the overlay from screen pixels
    // counted from the bottom left.
    Matrix viewProjection;
    // In pixels of the framebuffer.
    int x = 0, y = 0, width = 0, height = 0;
};

// Draws the frame: each enabled camera's world, then the overlay. One per
// engine: Engine::Get<Renderer>(). Visibility is worked out every frame, drawn
// or not, and only drawing needs a GL context.
class Renderer {
public:
    using Pass = std::function<void(const RenderView&)>;
    using Preparation = std::function<void(std::span<const RenderView>)>;

    Renderer();
    ~Renderer();

    // Draws into the current framebuffer, at the screen's viewport.
    void DrawFrame();
    // The screen's viewport of the current framebuffer.
    Picture ReadScreen() const;

    // Passes run in the order they were added: after each camera's world (at full
    // resolution, over it), or once over everything.
    [[nodiscard]] Subscription AddWorldPass(Pass pass);
    [[nodiscard]] Subscription AddOverlayPass(Pass pass);
    // Called once a frame before any camera draws, with the cameras' views that the world passes are then to run for,
    // in their order. What a pass can work out without GL is best done here, while what the frame's update touched is
    // still in the caches: the world's drawing comes between, and a software renderer's fills it with its own. A pass
    // must still hold for a view it was not told of, as a camera switched on by another pass, or drawn by
    // Camera::Render.
    [[nodiscard]] Subscription AddPassPreparation(Preparation prepare);

    // Has the cameras that see layer 0 draw a copy of the mesh at each world matrix, this frame, in one draw call.
    void DrawInstanced(const MeshHandle& mesh, const Material& material, std::span<const Matrix> matrices);
    // See Camera::Render.
    void DrawToTexture(const Camera& camera);

    // Whoever issues a draw call reports it.
    void CountDraw(int triangles);
    const RenderStats& Stats() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};
