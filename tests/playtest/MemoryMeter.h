#pragma once

#include "playtest/Playtest.h"

// The answer to `memory`.
Playtest::Answer MeasureMemory();

// Under the sanitizers, the live heap by where it was allocated, to standard error.
void PrintHeapSites();
