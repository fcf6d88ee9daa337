#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/DrawList.h"

// Runs the canvases through the frame: pointer input, pending layout and drawing. One per engine; canvases and
// rectangles report to it by themselves.
class CanvasSystem {
public:
    CanvasSystem();
    ~CanvasSystem();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    void QueueLayout(RectTransform& rect);
    // Lays out the rectangle and all below it.
    void LayOut(RectTransform& rect);
    // Fits the canvases to the screen and lays out what is pending. Runs in the frame's layout phase.
    void Settle();

    // What the pointer can meet: the overlay, and the cameras that world canvases are tapped through.
    const DrawList& HitList(const Camera* camera);
    std::vector<const Camera*> WorldCameras() const;

    static Matrix WorldToScreen(const Camera& camera);

private:
    void LayOutPending();
    void Draw(const RenderView& view);

    std::vector<Canvas*> _canvases;
    std::vector<Ref<RectTransform>> _pending;
    bool _layingOut = false;
    DrawList _list;
    std::unique_ptr<Painter> _painter;
    DisposableGroup _hooks;
};
