#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "tutorial/TutorialSettings.h"
#include "ui/registered/RegisteredElementId.h"

// Who gets the arrow when several want it.
namespace ArrowPriority {
inline constexpr int WayOut = -1;
inline constexpr int Step = 0;
inline constexpr int Tap = 1;
inline constexpr int Upgrade = 2;
inline constexpr int UrgentTap = 3;
inline constexpr int Claim = 4;
}  // namespace ArrowPriority

// Which way an arrow points.
namespace Arrows {
inline constexpr TutorialArrowSettings Up{.Direction = {0, 1}};
inline constexpr TutorialArrowSettings Down{.Direction = {0, -1}};
inline constexpr TutorialArrowSettings Left{.Direction = {-1, 0}};
inline constexpr TutorialArrowSettings Right{.Direction = {1, 0}};
}  // namespace Arrows

class TutorialArrow;

// Where the arrow stands at a target: on the side it comes from, and along that side as a share of its length from
// the middle (-0.5 to 0.5).
struct ArrowSide {
    Vector2 direction{0, -1};
    float along = 0;
};

// Where the arrow's tip goes at that place of a target.
Vector2 ArrowTipAt(const Rect& target, const ArrowSide& side);

// The place at a target, on the screen, from which the arrow hides the least of these words and pictures: `wanted`
// unless another place hides less.
ArrowSide FreeSideOf(const Rect& target, const ArrowSide& wanted, const std::vector<Rect>& sights,
                     const TutorialArrow& arrow);

// Keeps the arrow at the near edge of an element, in the club or in a window, for as long as the result is held.
// It lets go of the arrow while the element is missing, hidden, disabled or behind a window, and while `wanted` says
// no.
Subscription PointAt(RegisteredElementId id, TutorialArrowSettings look = Arrows::Down,
                     int priority = ArrowPriority::Step, std::function<bool()> wanted = {});
// The same, but from exactly the side or corner of the element that the look comes from, whatever it hides there: a
// look of (-1, -1) stands at the top right corner and points down to the left. Only where the arrow would leave the
// screen there, or lie under the host's words, does it stand on the other side along one axis or both.
Subscription PointAtFrom(RegisteredElementId id, TutorialArrowSettings look, int priority = ArrowPriority::Step);
