#pragma once

#include "playtest/Playtest.h"

// Times what COUNT uploads and COUNT fetches of the player's cloud document cost the main thread: the answer to
// `cloud`.
Playtest::Answer MeasureCloud(Playtest& game, int count);
