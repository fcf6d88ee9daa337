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
        if (rect.Empty()) continue;
        bounds =
            bounds ? Rect::FromCorners(glm::min(bounds->Min(), rect.Min()), glm::max(bounds->Max(), rect.Max())) : rect;
    }
    return bounds;
}

bool DrawnArea::MayShow(std::span<const Ref<Graphic>> graphics) {
    // The graphics of one sign mostly share a canvas: each is asked once in a row.
    const Canvas* asked = nullptr;
    for (const Ref<Graphic>& graphic : graphics) {
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        const Canvas* canvas = graphic->GetRectTransform().GetCanvas();
        if (!canvas || (canvas != asked && canvas->MayShow())) return true;
        asked = canvas;
    }
    return false;
}

Rect DrawnArea::Of(const RectTransform& rect) {
    const Rect area = rect.GetRect();
    const Canvas* canvas = rect.GetCanvas();
    const Matrix& toWorld = rect.Node().WorldMatrix();
    if (!canvas) return ScreenMapping(toWorld).Bounds(area);
    const Camera* camera = canvas->WorldCamera();
    if (!_mapped || camera != _mappedCamera) {
        _mapped = true;
        _mappedCamera = camera;
        _worldToScreen = camera ? CanvasSystem::WorldToScreen(*camera) : Matrix(1);
    }
    return ScreenMapping(_worldToScreen * toWorld).Bounds(area);
}
