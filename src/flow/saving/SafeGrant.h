#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/async/Task.h"

// For what a shop or a service has already paid for, so that it reaches the disk exactly once. The grant and its token
// go into the save together, which holds only while no save is under way: one that took its snapshot before the grant
// would write out whatever of it goes straight to the store, without the token.
namespace SafeGrant {

// Ready, and no save under way. Saving may still be off, for offline earnings that wait behind the store.
bool CanGrant();
// Saves until the disk has it; a save that is off or fails is tried again a little later.
Task<> SaveToDisk();

// What a request that pays is about to ask, in a file of its own beside the save, on the disk before the request
// goes: once sent, the service may pay whatever becomes of this run, and the next start asks again with the same
// attempt, which the service answers as the first time. Removed once the save holds what it paid.
class NotedAttempt {
public:
    // A file name in the player's data folder.
    explicit NotedAttempt(std::string fileName);

    // A new attempt with these fields and "attempt", its id; nothing when it cannot be written, and nothing is to be
    // sent then.
    std::optional<std::string> Note(Json fields) const;
    // The attempt that the last run left, if any.
    std::optional<Json> Read() const;
    // Only that attempt: a newer one stays. False when its note is still on the disk (one that cannot be written to
    // any more): the next start asks with it again.
    bool Finish(const std::string& attempt) const;

private:
    std::filesystem::path File() const;

    std::string _fileName;
};

}  // namespace SafeGrant
