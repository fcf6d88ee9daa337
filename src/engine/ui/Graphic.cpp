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
    if (rect == _paintedRect && _color == _paintedColor && LooksAsNoted() && painter.Repeat(_painting)) return;
    painter.Record(_painting, [&] { Paint(painter); });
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
