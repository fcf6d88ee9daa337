/*
 * Drives a slider in whole steps and draws a divider between its tiles. SetMax lays out pooled
 * dividers by anchors, so they keep their places when the bar is resized, and both setters then
 * recolor the fill.
 */
#include "ui/widgets/TiledSlider.h"

#include <numeric>

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "ui/window/UIWindowContainer.h"

DESCRIBE(TiledSlider) {
    type.Base<Component>()
        .Field("slider", &TiledSlider::_slider)
        .Field("fillImage", &TiledSlider::_fillImage)
        .Field("defaultColor", &TiledSlider::_defaultColor)
        .Field("fullColor", &TiledSlider::_fullColor)
        .Field("dividersParent", &TiledSlider::_dividersParent)
        .Field("dividerPrefabName", &TiledSlider::_dividerPrefabName);
}

void TiledSlider::SetMax(int max) {
    // A max of 5 gives steps 1 to 4, at 0.2 to 0.8 of the width. A max of 1 or less still gives
    // one divider, which is then disabled.
    std::vector<int> dividers(std::max(max - 1, 1));
    std::iota(dividers.begin(), dividers.end(), 1);
    _dividersList.SetModeElements(dividers, DividerPrefab(), _dividersParent, [max](int step, Image& divider) {
        // Done in list order, this keeps the siblings in step order even when rows are reused.
        divider.Node().SetAsLastSibling();
        // A bar of one tile has nothing to divide.
        divider.SetEnabled(step < max);
        const float x = static_cast<float>(step) / static_cast<float>(std::max(max, 1));
        divider.GetRectTransform().SetAnchorMin({x, 0});
        divider.GetRectTransform().SetAnchorMax({x, 1});
    });
    _slider->SetMaxValue(static_cast<float>(max));
    RefreshColor();
}

void TiledSlider::SetValue(int value) {
    _slider->SetValue(static_cast<float>(value));
    RefreshColor();
}

const Template<Image>& TiledSlider::DividerPrefab() {
    // Looked up once, so a later change of the name has no effect.
    if (!_dividerPrefab) _dividerPrefab = UIWindowContainer::Current().GetPrefab<Image>(_dividerPrefabName);
    return _dividerPrefab;
}

void TiledSlider::RefreshColor() {
    _fillImage->SetColor(_slider->Value() == _slider->MaxValue() ? _fullColor : _defaultColor);
}
