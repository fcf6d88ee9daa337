/*
 * Slides the locked camera along the site with the finger and, at the release, either steps to a
 * neighbouring line or lets the camera go back. The direction is judged once per drag and then
 * holds until the next touch. Slides are measured from the lock offset at the touch, not from the
 * last frame.
 */
#include "world/input/TouchAssemblyLineMode.h"

#include "economy/systems/IInputCommandsHandlerSystem.h"
#include "framework/systems/Systems.h"
#include "world/input/CameraSystem.h"
#include "world/input/InputConfig.h"

namespace {

// The accepted cone leans the way a thumb sweeps: wide to the upper right and lower left, 45 degrees elsewhere.
bool RunsAlongSite(Vector2 way, float ratio) {
    if (way.y == 0) return false;
    const Vector2 size = glm::abs(way);
    // With a ratio of 5, (40, 10) passes because 40 <= 50, while (40, -10) fails because 40 is not
    // below 10.
    return way.x * way.y >= 0 ? size.x <= size.y * ratio : size.x < size.y;
}

}  // namespace

bool TouchAssemblyLineMode::BeginDrag(bool) {
    moveState.reset();
    // Drag subtracts the whole way from this value, so it must be taken before the camera starts
    // to slide.
    _touchDownCameraOffset = GameAxisVector(Cameras().LockOffset(), Cameras().PrimaryMoveAxis()).PrimaryAxis;
    return true;
}

void TouchAssemblyLineMode::Drag(Vector2 position) {
    // While the direction is undecided the camera stays put, and a release then counts as no
    // swipe.
    if (!moveState && ShowsDirection(position))
        moveState = RunsAlongSite(ScreenOffset(position), Config().LineSwipeVerticalToHorizontalRatio);
    if (moveState == true && Allows(KeyFunction::MoveCamera))
        Cameras().SetLockCameraOffset(_touchDownCameraOffset - WayAlongSite(position));
}

void TouchAssemblyLineMode::EndDrag(Vector2 position) {
    if (moveState == true) {
        const float way = WayAlongSite(position);
        // A slow swipe must go further than the limit: with 50, a way of 50 springs back and 51
        // switches. A quick one switches at whatever length.
        if (!IsQuick() && std::abs(way) <= Config().LineSwitchGameUnits) return Cameras().ResetLockOffset();
        const auto lines = Systems::Find<IInputCommandsHandlerSystem>();
        if (lines && lines->TrySelectLine(lines->SelectedLineIndex() + (way >= 0 ? -1 : 1))) return;
    }
    if (Allows(KeyFunction::MoveCamera)) Cameras().ResetLockOffset();
}

float TouchAssemblyLineMode::WayAlongSite(Vector2 position) const {
    return GameAxisVector(GroundOffset(position), Cameras().PrimaryMoveAxis()).PrimaryAxis;
}
