#pragma once

#include "playtest/Sight.h"

class Collider;

// The objects in the world that a tap would reach and that listen for one.
std::vector<Sight::Target> FindWorldTargets();
// Where a tap reaches that one of them.
std::optional<Vector2> FindWorldTapPoint(const Collider& collider);
// Why there is no such point, for the log.
std::string WhyNoWorldTapPoint(const Collider& collider);
