#pragma once

#include "Track.h"

// Each returns only what the effect adds, with the tail that it leaves.
Track Reverberate(Track dry);
// The repeats alternate between left and right.
Track Echo(const Track& dry, double seconds);

// Lowers the track on every beat and lets it swell back, which leaves room for
// the kick drum.
void Duck(Track& track, double beatSeconds, double depth);
// Takes out what is too low to hear but would use up headroom.
void RemoveRumble(Track& track);
