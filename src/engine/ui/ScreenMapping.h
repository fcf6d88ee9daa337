#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

// Carries points between a rectangle's own plane and the screen, in perspective too. It ignores the local z axis,
// so a window that was scaled flat can still be tapped.
class ScreenMapping {
public:
    explicit ScreenMapping(const Matrix& localToScreen);

    // Empty for what reaches behind the camera.
    Rect Bounds(const Rect& local) const;
    // None when the plane has no extent on the screen there.
    std::optional<Vector2> ToLocal(Vector2 screenPoint) const;

private:
    glm::mat3 _toScreen;
};

// From the world to screen pixels through a camera, with a number that changes whenever any camera's is worked out
// anew: what is derived from one view holds while its number does. Zero is no view's.
struct ScreenView {
    Matrix toScreen;
    std::uint64_t number = 0;
};
