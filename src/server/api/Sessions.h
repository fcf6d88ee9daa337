#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/storage/Storage.h"

// The backend API's sessions. They never expire. The service keeps only a digest of each id, so that its database
// holds no credential a reader could use.
namespace Sessions {

void CreateTable(Storage::Transaction& transaction);
struct Started {
    std::int64_t number;
    // Told to the caller alone.
    std::string id;
};
Started Start(Storage::Transaction& transaction, std::int64_t startedAt);
// The session's number, if the id names one.
std::optional<std::int64_t> Find(Storage::Transaction& transaction, const std::string& id);
// 32 hexadecimal digits from the system's secure random source, for ids and tokens that stand for a right.
std::string NewId();

}  // namespace Sessions
