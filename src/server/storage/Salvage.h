#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "server/storage/Storage.h"

namespace Storage {

// What came back of one table of a damaged database.
struct SalvagedTable {
    std::string name;
    // Rows taken into the new database.
    std::int64_t carried = 0;
    // Of those, rows that SQLite could not reach, read from the table's pages themselves.
    std::int64_t picked = 0;
    // Rows that were read but that the new table would not take: a key met twice, a value missing.
    std::int64_t refused = 0;
    // Rows that SQLite could not read between readable ones (some of which may have been picked from the pages).
    // Counted from the row numbers skipped, so it is an upper bound: rows deleted before the damage left gaps there
    // too.
    std::int64_t unreadable = 0;
    // The table could not be read to its end (or not at all), so how many rows went with it is unknown.
    bool lostEnd = false;

    bool Whole() const { return refused == 0 && unreadable == 0 && !lostEnd; }
};

// What came back of a damaged database: one entry per table of the new one, in the order they were made.
struct Salvage {
    std::vector<SalvagedTable> tables;

    // A table that is not listed (none of that name was made) counts as whole.
    bool Whole(std::string_view table) const;
    bool AllWhole() const;
    std::int64_t Carried() const;
    // For a log line: the counts of the tables that lost something, and a sum of the rest. Names and numbers only.
    std::string Describe() const;
};

// Carries over, into a transaction of a freshly made SQLite database, every row of its tables that can still be read
// in the damaged file: table by table, row by row, skipping what is unreadable. A header that is no longer one is
// written anew first, since the pages behind it are often whole. The damaged file and its journal are left exactly
// as they are: the reading is done on a private copy beside it, which goes again afterwards.
Salvage SalvageSqlite(const std::filesystem::path& damaged, Transaction& into);

}  // namespace Storage
