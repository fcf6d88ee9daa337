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
