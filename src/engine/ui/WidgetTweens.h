#pragma once

#include "engine/core/tween/Tween.h"
#include "engine/scene/ObjectTweens.h"

class Image;
class ScrollView;
class Slider;

// Tweens for widgets, beside MoveAnchored, Resize, Fade and Tint. Tweens::Kill(widget) finds them.
namespace ObjectTweens {

Tween Fill(Image& image, float amount, float seconds);
Tween Slide(Slider& slider, float value, float seconds);
// To a normalized position.
Tween ScrollHorizontally(ScrollView& view, float position, float seconds);
Tween ScrollVertically(ScrollView& view, float position, float seconds);

}  // namespace ObjectTweens
