#pragma once

#include <vector>

#include "economy/elements/AssemblyElementId.h"
#include "engine/core/Subscription.h"
#include "ui/registered/IRegisteredElement.h"

// What steps do to registered elements. Whatever returns a subscription lasts for as long as that is held, and does
// nothing if the element is not registered.
namespace TutorialElements {

using Ids = std::vector<RegisteredElementId>;

Ref<IRegisteredElement> Find(const RegisteredElementId& id);

// A button in the window of the stages, the bar or the vault; and those that close and boost there.
RegisteredElementId OfWindow(RegisteredElementType button, AssemblyType window);
Ids WindowExtras(AssemblyType window);

// The club's level buttons and the signs of its stages for sale, which the player reads and taps over the club: where
// each shows on the screen, in pixels, with its face and without, and the corner of it that shows lowest, in the world.
struct ClubSign {
    Rect OnScreen;
    Rect Place;
    Vector3 Foot;
};
std::vector<ClubSign> ClubSignsOnScreen();

// Whitelists them.
void Set(const Ids& ids, RegisteredElementState state);
inline void Enable(const Ids& ids) { Set(ids, RegisteredElementState::Interactive); }
inline void Disable(const Ids& ids) { Set(ids, RegisteredElementState::NonInteractive); }

// Adds them to the rank's released elements. Release also enables all of those.
void Remember(const Ids& ids);
void Release(const Ids& ids = {});
// For a lesson: what was released stays in sight, but cannot be used until the next Release.
void DisableReleased();

// The spotlight, on the stage, bar or vault that the element belongs to.
Subscription Spotlight(const RegisteredElementId& id);
// Draws it above the dimmed HUD, where taps still reach it.
Subscription Lift(const RegisteredElementId& id);
// For an element that the lock leaves in sight.
Subscription Conceal(const RegisteredElementId& id);

}  // namespace TutorialElements
