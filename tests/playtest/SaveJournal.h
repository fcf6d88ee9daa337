#pragma once

#include <string>

#include "engine/core/Subscription.h"

// Tells on standard error what the store holds at launch and at each write, so that whoever kills the game knows what
// the next launch must find. The lines are described in docs/playtest.md.
class SaveJournal {
public:
    SaveJournal();

private:
    // What `state` answered when the last save took its snapshots.
    std::string _captured = "null";
    DisposableGroup _subscriptions;
};
