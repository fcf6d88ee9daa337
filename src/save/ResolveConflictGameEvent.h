#pragma once

// A conflict between this device's save and the cloud's has been decided.
struct ResolveConflictGameEvent {
    // True when the cloud's copy was taken.
    bool UseAlternate = false;
};
