#pragma once

#include <functional>

#include "engine/core/Subscription.h"
#include "tutorial/guidance/Pointing.h"

class AssemblyElement;
class AssemblyLine;

// Hints that come and go with the state of the game, for as long as their subscription is held.

// How long a player who knows the move is left to think of it, in seconds.
inline constexpr float IdleSecondsBeforeHint = 5;

// At the dancer, once the stage has stood still for that long. A new level starts the wait again.
Subscription ArrowPulseWhenTapRequiredTask(AssemblyLine& line, float arrowDelaySeconds,
                                           int priority = ArrowPriority::Tap, std::function<bool()> wanted = {});
// The same for every stage of the selected club that is open now.
Subscription ArrowsToIdleStages(float arrowDelaySeconds, int priority, const std::function<bool()>& wanted = {});

// At the element's level button and, while its window is open, at the upgrade button there.
Subscription ArrowToUpgrade(AssemblyElement& element, const TutorialArrowSettings& look,
                            int priority = ArrowPriority::Step, const std::function<bool()>& wanted = {});
// The same, whenever the cash covers the next upgrade.
Subscription ArrowPulseWhenAvailableToUpgrade(AssemblyLine& line);

// At the boost button, until the player has opened it. Does nothing for a player who is boosted already.
Subscription ArrowToBoost();
