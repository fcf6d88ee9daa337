/*
 * Measures graphics in screen pixels by taking their rectangles through the world to the screen.
 * The matrix of the last camera is kept between calls, and the version for many graphics joins the
 * results of the one for a single rectangle. A moved camera goes unnoticed until NewFrame.
 */
#include "ui/effects/DrawnArea.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMapping.h"

std::optional<Rect> DrawnArea::Of(std::span<const Ref<Graphic>> graphics) {
    std::optional<Rect> bounds;
    for (const Ref<Graphic>& graphic : graphics) {
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        const Rect rect = Of(graphic->GetRectTransform());
        // An empty rectangle would still stretch the bounds to the place where it lies.
        if (rect.Empty()) continue;
        bounds =
            bounds ? Rect::FromCorners(glm::min(bounds->Min(), rect.Min()), glm::max(bounds->Max(), rect.Max())) : rect;
    }
    return bounds;
}

bool DrawnArea::MayShow(const Canvas* holder, std::span<const Ref<Graphic>> graphics) {
    // A sign hidden by turning off its canvas costs one question, not a look at each of its graphics.
    if (holder && !holder->MayShow()) return false;
    // The graphics of one sign mostly share a canvas: each is asked once in a row.
    const Canvas* asked = holder;
    // A holder has passed its test by now, so graphics directly on it need no further question.
    bool shows = holder != nullptr;
    for (const Ref<Graphic>& graphic : graphics) {
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        const Canvas* canvas = graphic->GetRectTransform().GetCanvas();
        // With no canvas to ask, the graphic counts as showing.
        if (!canvas) return true;
        if (canvas != asked) {
            asked = canvas;
            shows = canvas->MayShow();
        }
        if (shows) return true;
    }
    return false;
}

Rect DrawnArea::Of(const RectTransform& rect) {
    const Rect area = rect.GetRect();
    const Canvas* canvas = rect.GetCanvas();
    const Matrix& toWorld = rect.Node().WorldMatrix();
    // Without a canvas, world coordinates are taken as screen pixels.
    if (!canvas) return ScreenMapping(toWorld).Bounds(area);
    const Camera* camera = canvas->WorldCamera();
    // Null is a valid camera here and maps by the identity, so _mapped has to say whether the
    // matrix is set.
    if (!_mapped || camera != _mappedCamera) {
        _mapped = true;
        _mappedCamera = camera;
        _worldToScreen = camera ? CanvasSystem::WorldToScreen(*camera) : Matrix(1);
    }
    // The right-hand matrix applies first: local to world, then world to screen.
    return ScreenMapping(_worldToScreen * toWorld).Bounds(area);
}
