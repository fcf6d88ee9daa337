#pragma once

#include "Track.h"

// One note of an instrument, held for `length` seconds and then released.
Track RenderNote(const Instrument& instrument, int key, double length);
