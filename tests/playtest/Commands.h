#pragma once

#include "playtest/Playtest.h"

// Carries out one line of a script. A blank line or a comment answers null.
Playtest::Answer RunCommand(Playtest& game, std::string_view line);
