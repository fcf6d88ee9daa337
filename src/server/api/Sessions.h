#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/storage/Storage.h"

// The backend API's sessions. A session that no call named for a while is no longer good. The service keeps only a
// digest of each id, so that its database holds no credential a reader could use.
namespace Sessions {

void CreateTable(Storage::Transaction& transaction);
struct Started {
    std::int64_t number;
    // Told to the caller alone.
    std::string id;
};
Started Start(Storage::Transaction& transaction, std::int64_t startedAt);
// The session's number, if the id names one that was seen within `idleSeconds`. It counts as seen now: in a writing
// transaction at once, else through `stale`, which asks the caller to mark it with See later.
std::optional<std::int64_t> Find(Storage::Transaction& transaction, const std::string& id, std::int64_t now,
                                 std::int64_t idleSeconds, bool writes, bool* stale);
void See(Storage::Transaction& transaction, std::int64_t number, std::int64_t now);

// A new session in place of an old one that its caller names by its id, expired or not: what each module keeps for
// the old one goes over to the new one (registered with Successor), and the old one is gone. Possession of the old id
// is the right to it, as it was while it was good; an id that names no session hands nothing over.
void Succeed(Storage::Transaction& transaction, const std::string& previousId, std::int64_t number);
struct Successor {
    explicit Successor(std::function<void(Storage::Transaction&, std::int64_t from, std::int64_t to)> handOver);
};
// 32 hexadecimal digits from the system's secure random source, for ids and tokens that stand for a right.
std::string NewId();

}  // namespace Sessions
