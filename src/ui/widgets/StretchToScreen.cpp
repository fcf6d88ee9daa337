/*
 * Sizes a rect to the smallest one of the picture's shape that covers the root canvas. Enabling
 * clears _fitted, so the next end of frame fits once; later frames fit again only if asked to,
 * while the canvas is enabled.
 */
#include "ui/widgets/StretchToScreen.h"

#include "engine/app/Screen.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(StretchToScreen) {
    type.Base<Component>()
        .Field("updateEachFrame", &StretchToScreen::_updateEachFrame)
        .Field("rectTransform", &StretchToScreen::_rectTransform)
        .Field("image", &StretchToScreen::_image);
}

void StretchToScreen::Refresh() {
    const Sprite picture = _image->GetSprite();
    const float aspect = picture ? picture.Aspect() : Screen::Size().x / Screen::Size().y;
    const Vector2 canvas = MainCanvas().RootCanvas().GetRectTransform().Size();
    // A square picture on a 1000 by 2000 canvas becomes 2000 by 2000.
    const float width = std::max(canvas.x, canvas.y * aspect);
    _rectTransform->SetWidth(width);
    _rectTransform->SetHeight(width / aspect);
}

Canvas& StretchToScreen::MainCanvas() const { return *GetComponentInParent<Canvas>(); }

void StretchToScreen::OnEndOfFrame() {
    if (!std::exchange(_fitted, true) || (_updateEachFrame && MainCanvas().Enabled())) Refresh();
}
