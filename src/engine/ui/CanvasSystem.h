#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScreenMapping.h"

// Runs the canvases through the frame: pointer input, pending layout and drawing. One per engine; canvases and
// rectangles report to it by themselves.
class CanvasSystem {
public:
    CanvasSystem();
    ~CanvasSystem();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // The enabled canvases, in the order in which they were enabled.
    std::span<Canvas* const> Canvases() const { return _canvases; }
    // Changes whenever a canvas wakes, is enabled, disabled or destroyed, changes its render mode, or its object or one
    // above it moves: what a canvas may remember of the canvases around it holds until then.
    std::uint64_t Arrangement() const { return _arrangement; }
    void Rearranged() { ++_arrangement; }
    // Changes whenever a canvas wakes or is destroyed: which canvas is the nearest at or above a rectangle holds until
    // then, or until the rectangle gets another parent. Showing and hiding change nothing of it.
    std::uint64_t Lineage() const { return _lineage; }
    void Relinked() { ++_lineage; }

    // The numbers that canvases give the objects below them, so that a change there reaches their pictures.
    unsigned NumberPicture(const Canvas& canvas);
    void ReleasePicture(unsigned number);
    // Tells the canvases of what was marked since.
    void ForgetMarkedPictures();

    void QueueLayout(RectTransform& rect);
    // Lays out the rectangle and all below it.
    void LayOut(RectTransform& rect);
    // Fits the canvases to the screen and lays out what is pending. Runs in the frame's layout phase.
    void Settle();

    // What the pointer can meet: the overlay, and the cameras that world canvases are tapped through.
    const DrawList& HitList(const Camera* camera);
    std::vector<const Camera*> WorldCameras() const;

    // The running engine's view through the camera.
    static const ScreenView& ViewThrough(const Camera& camera);
    static Matrix WorldToScreen(const Camera& camera) { return ViewThrough(camera).toScreen; }

private:
    // The last view of each of a few cameras, with all that it was worked out of, compared bit for bit.
    struct Lens {
        Quaternion rotation;
        Vector3 position;
        Vector2 pixels;
        float fieldOfView;
        float orthographicSize;
        float nearPlane;
        float farPlane;
        bool orthographic;
    };
    struct KeptView {
        const Camera* camera = nullptr;
        Lens lens;
        ScreenView view;
    };
    static constexpr std::size_t KeptCameras = 4;

    const ScreenView& KeptViewThrough(const Camera& camera);
    void LayOutPending();
    void Prepare(std::span<const RenderView> views);
    void PaintHeld(const RenderView& view, std::vector<QuadBatcher*>& passes);
    void Draw(const RenderView& view);

    std::vector<Canvas*> _canvases;
    std::vector<Ref<RectTransform>> _pending;
    bool _layingOut = false;
    std::uint64_t _arrangement = 1;
    std::uint64_t _lineage = 1;
    DrawList _list;
    std::unique_ptr<Painter> _painter;
    // The views painted ahead of this frame's drawing, with their passes, kept from frame to frame for their room.
    struct Prepared {
        RenderView view;
        std::uint64_t arrangement = 0;
        std::vector<QuadBatcher*> passes;
        bool waiting = false;
    };
    std::vector<Prepared> _prepared;
    std::vector<QuadBatcher*> _unprepared;
    // By number; 0 is none.
    // A canvas that never woke is never told of its end, so its number is held weakly.
    std::vector<Ref<const Canvas>> _pictures{nullptr};
    std::vector<unsigned> _freePictures;
    DisposableGroup _hooks;
    std::array<KeptView, KeptCameras> _views{};
    std::size_t _oldestView = 0;
    std::uint64_t _viewsMade = 0;
};
