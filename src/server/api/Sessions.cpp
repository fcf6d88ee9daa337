#include "server/api/Sessions.h"

#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/codec/Hash.h"

namespace Sessions {

std::string NewId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("No randomness for a session id");
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    for (const unsigned char byte : bytes) {
        id += digits[byte >> 4];
        id += digits[byte & 15];
    }
    return id;
}

void CreateTable(Storage::Transaction& transaction) {
    transaction.Execute(
        "CREATE TABLE IF NOT EXISTS sessions (number BIGINT PRIMARY KEY, digest TEXT NOT NULL UNIQUE, "
        "started BIGINT NOT NULL, seen BIGINT)");
    // Sessions of a service before sessions expired count as seen when they began.
    if (!transaction.HasColumn("sessions", "seen")) transaction.Execute("ALTER TABLE sessions ADD COLUMN seen BIGINT");
    transaction.Execute("UPDATE sessions SET seen = started WHERE seen IS NULL");
}

Started Start(Storage::Transaction& transaction, std::int64_t startedAt) {
    std::string id = NewId();
    // A number of chance rather than the next one, so that services that share a database never wait on each other
    // for it; the key refuses the one in billions that is taken.
    std::uint64_t bits = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&bits), sizeof bits) != 1)
        throw std::runtime_error("No randomness for a session number");
    const auto number = static_cast<std::int64_t>(bits >> 2) + 1;
    transaction.Execute("INSERT INTO sessions (number, digest, started, seen) VALUES (?, ?, ?, ?)",
                        {number, Hash::Sha256(id), startedAt, startedAt});
    return {number, std::move(id)};
}

namespace {

// How often, at most, a session's last sight is written down: far finer than the time it lasts unseen.
constexpr std::int64_t SeenEverySeconds = 10 * 60;

}  // namespace

std::optional<std::int64_t> Find(Storage::Transaction& transaction, const std::string& id, std::int64_t now,
                                 std::int64_t idleSeconds, bool writes, bool* stale) {
    const std::vector<Storage::Row> rows =
        transaction.Query("SELECT number, seen FROM sessions WHERE digest = ?", {Hash::Sha256(id)});
    if (rows.empty()) return std::nullopt;
    const std::int64_t number = Storage::AsInteger(rows[0][0]);
    const std::int64_t seen = std::holds_alternative<std::int64_t>(rows[0][1]) ? Storage::AsInteger(rows[0][1]) : now;
    if (seen + idleSeconds < now) return std::nullopt;
    if (now - seen >= std::min(SeenEverySeconds, idleSeconds / 4)) {
        if (writes)
            See(transaction, number, now);
        else if (stale)
            *stale = true;
    }
    return number;
}

void See(Storage::Transaction& transaction, std::int64_t number, std::int64_t now) {
    transaction.Execute("UPDATE sessions SET seen = ? WHERE number = ?", {now, number});
}

namespace {

std::vector<std::function<void(Storage::Transaction&, std::int64_t, std::int64_t)>>& Successors() {
    static std::vector<std::function<void(Storage::Transaction&, std::int64_t, std::int64_t)>> successors;
    return successors;
}

}  // namespace

Successor::Successor(std::function<void(Storage::Transaction&, std::int64_t, std::int64_t)> handOver) {
    Successors().push_back(std::move(handOver));
}

void Succeed(Storage::Transaction& transaction, const std::string& previousId, std::int64_t number) {
    const std::optional<Storage::Value> previous =
        transaction.QueryValue("DELETE FROM sessions WHERE digest = ? RETURNING number", {Hash::Sha256(previousId)});
    if (!previous) return;
    for (const auto& handOver : Successors()) handOver(transaction, Storage::AsInteger(*previous), number);
}

}  // namespace Sessions
