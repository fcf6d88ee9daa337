#pragma once

#include "playtest/Playtest.h"

// The answer to `memory`.
Playtest::Answer MeasureMemory();
