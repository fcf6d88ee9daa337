#pragma once

#include "playtest/Sight.h"

// The objects in the world that a tap would reach and that listen for one.
std::vector<Sight::Target> FindWorldTargets();
