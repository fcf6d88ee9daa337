#include "server/api/Sessions.h"

#include <openssl/rand.h>

#include <stdexcept>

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
        "started BIGINT NOT NULL)");
}

Started Start(Storage::Transaction& transaction, std::int64_t startedAt) {
    std::string id = NewId();
    // A number of chance rather than the next one, so that services that share a database never wait on each other
    // for it; the key refuses the one in billions that is taken.
    std::uint64_t bits = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&bits), sizeof bits) != 1)
        throw std::runtime_error("No randomness for a session number");
    const auto number = static_cast<std::int64_t>(bits >> 2) + 1;
    transaction.Execute("INSERT INTO sessions (number, digest, started) VALUES (?, ?, ?)",
                        {number, Hash::Sha256(id), startedAt});
    return {number, std::move(id)};
}

std::optional<std::int64_t> Find(Storage::Transaction& transaction, const std::string& id) {
    const std::optional<Storage::Value> number =
        transaction.QueryValue("SELECT number FROM sessions WHERE digest = ?", {Hash::Sha256(id)});
    if (!number) return std::nullopt;
    return Storage::AsInteger(*number);
}

}  // namespace Sessions
