#include "engine/ui/Graphic.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(Graphic) {
    type.Base<UiComponent>().Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::_raycastTarget);
}

void Graphic::SetLayoutDirty() {
    if (IsActiveAndEnabled()) GetRectTransform().SetLayoutDirty();
}

void Graphic::OnEnable() {
    GetRectTransform().parts.graphics.push_back(this);
    GetRectTransform().SetLayoutDirty();
}

void Graphic::OnDisable() {
    std::erase(GetRectTransform().parts.graphics, this);
    GetRectTransform().SetLayoutDirty();
}
