#pragma once

#include <optional>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Camera;
class Canvas;
class Graphic;
class RectTransform;

// Where graphics in the world draw on the screen. The mapping from the world to the screen is worked out once per
// camera, for as many rectangles as a frame asks for.
class DrawnArea {
public:
    // The camera may have moved since: call this before the first rectangle of a frame.
    void NewFrame() { _mapped = false; }
    // In screen pixels: the bounds of what those of the graphics that are on draw, without their empty room. None when
    // none of them draws anything.
    std::optional<Rect> Of(std::span<const Ref<Graphic>> graphics);
    // As RectTransform::ScreenRect.
    Rect Of(const RectTransform& rect);
    // Whether any of the graphics that are on sits on a canvas that may draw. One far out of sight draws nothing this
    // frame, and is in nobody's way: there is no need to measure it. `holder` is the canvas at or above them all, if
    // the caller knows it: while that one may not draw, neither may any canvas below it, and the graphics are not read.
    static bool MayShow(const Canvas* holder, std::span<const Ref<Graphic>> graphics);

private:
    bool _mapped = false;
    const Camera* _mappedCamera = nullptr;
    Matrix _worldToScreen;
};
