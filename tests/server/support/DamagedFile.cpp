/*
 * Finds the pages of a table in a SQLite file and spoils them in place. The lookups ask the
 * database itself, through its dbstat table, for page numbers and cell counts. The damage goes
 * past it, as plain writes at byte offsets worked out from the page size, so a page number must
 * come from the file as it stands.
 */
#include "server/support/DamagedFile.h"

#include <fmt/format.h>

#include <array>
#include <fstream>
#include <stdexcept>

#include "server/storage/SqliteDatabase.h"

namespace DamagedFile {

namespace {

std::int64_t PageSize(Storage::SqliteDatabase& database) {
    std::int64_t size = 0;
    database.Read([&](Storage::Transaction& transaction) {
        size = Storage::AsInteger(transaction.QueryValue("PRAGMA page_size").value());
    });
    return size;
}

// The table's pages of those kinds, in the order of its tree.
std::vector<Page> PagesOf(const std::filesystem::path& database, const std::string& table, const char* kinds) {
    Storage::SqliteDatabase opened(database);
    std::vector<Page> pages;
    opened.Read([&](Storage::Transaction& transaction) {
        // Starts from an empty list, so that another run of this lambda would not list the pages
        // twice.
        pages.clear();
        for (const Storage::Row& row : transaction.Query(
                 fmt::format("SELECT pageno, ncell FROM dbstat WHERE name = ? AND pagetype IN ({}) ORDER BY path",
                             kinds),
                 {table}))
            pages.push_back({Storage::AsInteger(row.at(0)), Storage::AsInteger(row.at(1))});
    });
    return pages;
}

}  // namespace

std::vector<Page> Leaves(const std::filesystem::path& database, const std::string& table) {
    return PagesOf(database, table, "'leaf'");
}

std::vector<Page> TreePages(const std::filesystem::path& database, const std::string& table) {
    return PagesOf(database, table, "'internal', 'leaf'");
}

void OverwriteCellList(const std::filesystem::path& database, std::int64_t page) {
    std::int64_t size = 0;
    {
        // The block closes the database before the file is opened for raw writes.
        Storage::SqliteDatabase opened(database);
        size = PageSize(opened);
    }
    std::fstream file(database, std::ios::binary | std::ios::in | std::ios::out);
    // Pages count from 1, so with 4096-byte pages page 3 starts at byte 8192. On page 1 the file's
    // own 100-byte header comes before the page's header.
    const std::int64_t start = (page - 1) * size + (page == 1 ? 100 : 0);
    std::array<unsigned char, 12> header{};
    file.seekg(start);
    file.read(reinterpret_cast<char*>(header.data()), header.size());
    const bool inner = header[0] == 0x05;
    // The count is big-endian: bytes 0x01 0x2C give 300. An entry of the list takes two bytes, so
    // with 10 cells a leaf loses bytes 8 to 27 and an inner page bytes 8 to 31.
    const std::int64_t cells = (header[3] << 8) | header[4];
    // The list follows the page's header, which on an inner page ends with the link to its last child.
    const std::int64_t from = 8, to = (inner ? 12 : 8) + 2 * cells;
    file.seekp(start + from);
    const std::string garbage(static_cast<std::size_t>(to - from), '\xa5');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    if (!file) throw std::runtime_error("The list of cells could not be overwritten");
}

void Overwrite(const std::filesystem::path& database, std::int64_t page) {
    std::int64_t size = 0;
    {
        Storage::SqliteDatabase opened(database);
        size = PageSize(opened);
    }
    std::fstream file(database, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp((page - 1) * size);
    const std::string garbage(static_cast<std::size_t>(size), '\xa5');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    if (!file) throw std::runtime_error("The page could not be overwritten");
}

}  // namespace DamagedFile
