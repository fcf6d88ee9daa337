#pragma once

#include <map>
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
    // The same for every club that a save of this launch took: one that was left stays in the store as it last was.
    std::map<std::string, std::string> _clubs;
    DisposableGroup _subscriptions;
};
