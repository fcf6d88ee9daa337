#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Storage.h"

// How often each promoted game was seen and clicked, per ad unit: every tracking call counts once, in the
// transaction of its request, so the counts survive a kill. A call that names itself (the game gives each impression
// and click an id of its own, kept across its resends) counts once however often it comes; one without counts each
// time.
namespace TrackingCounts {

// How long a call's id is remembered: far longer than the game goes on resending one.
inline constexpr std::int64_t CallMemorySeconds = 30LL * 24 * 60 * 60;

struct Count {
    std::string kind;
    std::string game;
    std::string unit;
    std::int64_t count = 0;
};

void CreateTable(Storage::Transaction& transaction);
// False when the call was counted before. `now` is in seconds; ids older than the memory are forgotten here.
bool Add(Storage::Transaction& transaction, const std::string& kind, const std::string& game, const std::string& unit,
         const std::optional<std::string>& call = std::nullopt, std::int64_t now = 0);
std::vector<Count> All(Storage::Transaction& transaction);

}  // namespace TrackingCounts
