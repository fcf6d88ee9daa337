#pragma once

// A conflict between this device's save and the cloud's has been decided: this device's kept, or the cloud's taken and
// on the disk (a take that the disk could not hold is never told).
struct ResolveConflictGameEvent {
    // True when the cloud's copy was taken.
    bool UseAlternate = false;
};
