#include "world/decor/FitWorldSpaceCanvasToScreen.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(FitWorldSpaceCanvasToScreen) {
    using Self = FitWorldSpaceCanvasToScreen;
    type.Base<Component>()
        .Field("bound", &Self::_bound)
        .Field("rectTransform", &Self::_rectTransform)
        .Field("camera", &Self::_camera);
}

void FitWorldSpaceCanvasToScreen::Fit() {
    const Camera* camera = _camera ? _camera.Get() : Camera::Main();
    if (!camera) return;
    const auto corners = _rectTransform->WorldCorners();
    const float left = camera->WorldToScreenPoint(corners[0]).x;
    if (left >= 0) return;

    const float half = std::abs(camera->WorldToScreenPoint(corners[2]).x - left) / 2;
    const float room = half + left - _bound;
    // With its middle off the screen no size would fit, and a negative one would turn it over.
    if (room > 0) Node().SetLocalScale(Vector3(Node().LocalScale().x * room / half));
}
