#include "engine/ui/Graphic.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(Graphic) {
    type.Base<UiComponent>().Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
}

void Graphic::SetColor(Color color) {
    if (color == _color) return;
    _color = color;
    Repaint();
}

void Graphic::Draw(Painter& painter) {
    const Rect rect = GetRectTransform().GetRect();
    const bool asPainted = rect == _paintedRect && _color == _paintedColor && LooksAsNoted();
    if (asPainted && painter.Repeat(_painting)) {
        _changing = false;
        return;
    }
    // One that changes frame after frame, as a moving amount or a pulsing button does, would keep its quads for a
    // repeat that never comes: it keeps them again once it paints as it did the time before.
    const bool keep = !_changing || (asPainted && painter.SameState(_painting));
    painter.Record(_painting, [&] { Paint(painter); }, keep);
    _changing = true;
    _paintedRect = rect;
    _paintedColor = _color;
    NoteLooks();
}

void Graphic::SetLayoutDirty() {
    if (IsActiveAndEnabled()) GetRectTransform().SetLayoutDirty();
}

void Graphic::OnEnable() {
    GetRectTransform().parts.graphics.push_back(this);
    GetRectTransform().PartsChanged();
    GetRectTransform().SetLayoutDirty();
}

void Graphic::OnDisable() {
    _painting.Forget();
    std::erase(GetRectTransform().parts.graphics, this);
    GetRectTransform().PartsChanged();
    GetRectTransform().SetLayoutDirty();
}
