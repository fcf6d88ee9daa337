#pragma once

#include "playtest/Sight.h"

class Collider;
struct ScreenReport;

// The objects in the world that a tap would reach and that listen for one, each with the texts of the screen that it
// carries: a sign over a stage for sale reads "NEW STAGE".
std::vector<Sight::Target> FindWorldTargets(const ScreenReport& screen);
// Where a tap reaches that one of them.
std::optional<Vector2> FindWorldTapPoint(const Collider& collider);
// Why there is no such point, for the log.
std::string WhyNoWorldTapPoint(const Collider& collider);
