#pragma once

#include <optional>

#include "playtest/Playtest.h"

// Plays until the club it is in has reached that rank, by taps, drags and absences alone. Throws PlaytestFailure when
// it is stuck. Answers with a row for each rank that it finished: how long that took, and the longest dry spell in it.
// Given a folder, it puts a screenshot there whenever the tutorial asks for something new. Given a time, it stops
// sooner once it has played that many seconds, absences left out, and lets go as soon as nothing is covering the club.
Playtest::Answer RunBot(Playtest& game, int rank, const std::filesystem::path& tutorialShots = {},
                        std::optional<double> playSeconds = {});
