#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "server/storage/Storage.h"

// The analytics events that games upload, each kept once: a game names its journal (`install`) and gives every event
// an id that it never gives again, so that a batch sent twice stores nothing the second time.
namespace CollectedEvents {

struct Stored {
    int added = 0;
    int known = 0;
};

void CreateTable(Storage::Transaction& transaction);
bool IsOutlet(std::string_view outlet);
// Stores a batch, `{"install": ..., "events": [{"id", "name", "parameters", "time"}, ...]}`, received at `now` (Unix
// seconds). Throws std::invalid_argument, before anything is written, for a batch that is not one.
Stored Store(Storage::Transaction& transaction, std::string_view outlet, std::string_view batch, std::int64_t now);

}  // namespace CollectedEvents
