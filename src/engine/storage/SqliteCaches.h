#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

// SQLite keeps the pages each connection read lately, up to the connection's cache size, so a cache fills as its file
// grows and then stays full. Each connection tells here what its cache takes, from the thread that uses it; anyone may
// read the sum. Header only, so that the service's storage counts its connections too without linking the engine.
namespace SqliteCaches {

inline std::atomic<std::int64_t> bytes{0};

// What all connections' page caches take, as each last told.
inline std::size_t Bytes() { return static_cast<std::size_t>(std::max<std::int64_t>(bytes.load(), 0)); }

// One connection's part of the sum, told again after the connection was used and taken back when it is closed.
class Share {
public:
    Share() = default;
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;
    ~Share() { Set(0); }

    // On the thread that uses the connection.
    void Tell(sqlite3* connection) {
        int used = 0;
        int highest = 0;
        if (!connection || sqlite3_db_status(connection, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0) != SQLITE_OK)
            used = 0;
        Set(used);
    }
    void Set(std::int64_t now) { bytes += now - std::exchange(_told, now); }

private:
    std::int64_t _told = 0;
};

}  // namespace SqliteCaches
