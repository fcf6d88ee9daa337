#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/storage/Storage.h"

// How often each promoted game was seen and clicked, per ad unit: every tracking call counts once, in the
// transaction of its request, so the counts survive a kill.
namespace TrackingCounts {

struct Count {
    std::string kind;
    std::string game;
    std::string unit;
    std::int64_t count = 0;
};

void CreateTable(Storage::Transaction& transaction);
void Add(Storage::Transaction& transaction, const std::string& kind, const std::string& game, const std::string& unit);
std::vector<Count> All(Storage::Transaction& transaction);

}  // namespace TrackingCounts
