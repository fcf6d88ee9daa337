#pragma once

#include "Track.h"

// The finished sound, whose loudest sample lies exactly at the recipe's peak.
Track MixDown(const Recipe& recipe);

void WriteWav(const std::filesystem::path& file, const Track& track, bool stereo);
