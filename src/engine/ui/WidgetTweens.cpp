/*
 * Builds tweens that move one float property of a widget to a target value. Each public function
 * picks a getter and setter pair, and Drive wraps that pair in lambdas for Tweens::To, with the
 * widget itself as the tween's target.
 */
#include "engine/ui/WidgetTweens.h"

#include "engine/ui/Image.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"

namespace {

// The lambdas refer to the widget, which therefore must outlive their use, but copy the member
// pointers, because get and set are parameters that are gone once Drive has returned.
template <class Widget>
Tween Drive(Widget& widget, float (Widget::*get)() const, void (Widget::*set)(float), float to, float seconds) {
    return Tweens::To(
        widget, [&widget, get] { return (widget.*get)(); }, [&widget, set](float value) { (widget.*set)(value); }, to,
        seconds);
}

}  // namespace

Tween ObjectTweens::Fill(Image& image, float amount, float seconds) {
    return Drive(image, &Image::FillAmount, &Image::SetFillAmount, amount, seconds);
}

Tween ObjectTweens::Slide(Slider& slider, float value, float seconds) {
    return Drive(slider, &Slider::Value, &Slider::SetValue, value, seconds);
}

Tween ObjectTweens::ScrollHorizontally(ScrollView& view, float position, float seconds) {
    return Drive(view, &ScrollView::HorizontalNormalizedPosition, &ScrollView::SetHorizontalNormalizedPosition,
                 position, seconds);
}

Tween ObjectTweens::ScrollVertically(ScrollView& view, float position, float seconds) {
    return Drive(view, &ScrollView::VerticalNormalizedPosition, &ScrollView::SetVerticalNormalizedPosition, position,
                 seconds);
}
