#include "server/storage/Salvage.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/core/async/ScopeExit.h"
#include "server/storage/LoosePages.h"

namespace Storage {

bool Salvage::Whole(std::string_view table) const {
    for (const SalvagedTable& entry : tables)
        if (entry.name == table) return entry.Whole();
    return true;
}

bool Salvage::AllWhole() const {
    for (const SalvagedTable& entry : tables)
        if (!entry.Whole()) return false;
    return true;
}

std::int64_t Salvage::Carried() const {
    std::int64_t carried = 0;
    for (const SalvagedTable& entry : tables) carried += entry.carried;
    return carried;
}

std::string Salvage::Describe() const {
    std::int64_t wholeTables = 0, wholeRows = 0;
    std::string damaged, unreadable;
    for (const SalvagedTable& entry : tables) {
        if (entry.Whole()) {
            ++wholeTables;
            wholeRows += entry.carried;
        } else if (entry.carried == 0 && entry.refused == 0) {
            unreadable += (unreadable.empty() ? "" : ", ") + entry.name;
        } else {
            damaged += fmt::format("; {} {} rows", entry.name, entry.carried);
            if (entry.picked > 0) {
                damaged += fmt::format(" ({} of them picked from its pages past the damage)", entry.picked);
            } else {
                if (entry.unreadable > 0) damaged += fmt::format(", at most {} unreadable", entry.unreadable);
                if (entry.lostEnd) damaged += ", the rest unreadable";
            }
            if (entry.refused > 0) damaged += fmt::format(", {} refused", entry.refused);
        }
    }
    std::string description =
        fmt::format("{} of {} tables whole with {} rows{}", wholeTables, tables.size(), wholeRows, damaged);
    if (!unreadable.empty()) description += "; nothing read of " + unreadable;
    return description;
}

namespace {

constexpr std::string_view Magic{"SQLite format 3\0", 16};
constexpr std::size_t HeaderSize = 100;
// The page size that the service's files have, then the others that SQLite knows.
constexpr std::array<std::uint32_t, 8> PageSizes = {4096, 1024, 2048, 8192, 16384, 32768, 65536, 512};

std::string Quoted(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + '"';
}

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &_statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(_statement);
            _statement = nullptr;
        }
    }
    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_statement); }
    explicit operator bool() const { return _statement != nullptr; }
    sqlite3_stmt* operator*() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
};

Value ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: return sqlite3_column_int64(statement, column);
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        case SQLITE_NULL: return nullptr;
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return Bytes{
                std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))};
        }
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        }
    }
}

// A copy of the damaged file, and of its journal, that SQLite may read and change as it likes: only the person who
// runs the service is let in, as with the file that it copies.
class Copy {
public:
    Copy(const std::filesystem::path& from, std::filesystem::path to) : _file(std::move(to)) {
        Remove();
        CopyBytes(from, _file);
        std::filesystem::path journal = from;
        journal += "-wal";
        if (std::filesystem::exists(journal)) CopyBytes(journal, Journal());
    }
    Copy(const Copy&) = delete;
    ~Copy() {
        Close();
        Remove();
    }

    // The tables and their first pages, once SQLite can read the list of them.
    std::optional<std::map<std::string, std::uint32_t>> Open() {
        Close();
        if (sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return std::nullopt;
        sqlite3_busy_timeout(_db, 10'000);
        // Its journal stays as it is between tries; and damaged cells are told as such, not read past.
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(_db, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
        Statement tables(_db, "SELECT name, rootpage FROM sqlite_schema WHERE type = 'table'");
        if (!tables) return std::nullopt;
        std::map<std::string, std::uint32_t> roots;
        int step = 0;
        while ((step = sqlite3_step(*tables)) == SQLITE_ROW)
            roots.emplace(std::get<std::string>(ColumnValue(*tables, 0)),
                          static_cast<std::uint32_t>(sqlite3_column_int64(*tables, 1)));
        if (step != SQLITE_DONE) return std::nullopt;
        return roots;
    }

    // Puts a plain header in place of the first hundred bytes, as the service's SQLite writes it for that page size.
    // The header's other numbers (the free pages, the counter of changes) matter only to writers.
    void WriteHeader(std::uint32_t pageSize) {
        Close();
        const std::uintmax_t size = std::filesystem::file_size(_file);
        const auto pages = static_cast<std::uint32_t>(size / pageSize);
        const bool journal = std::filesystem::exists(Journal()) && std::filesystem::file_size(Journal()) > 0;
        std::array<unsigned char, HeaderSize> header{};
        const auto put = [&header](std::size_t at, std::uint32_t value, int bytes) {
            for (int i = bytes - 1; i >= 0; --i, value >>= 8) header[at + static_cast<std::size_t>(i)] = value & 0xff;
        };
        std::copy(Magic.begin(), Magic.end(), header.begin());
        put(16, pageSize == 65536 ? 1 : pageSize, 2);
        header[18] = header[19] = journal ? 2 : 1;
        header[21] = 64;  // the payload fractions, which are fixed
        header[22] = 32;
        header[23] = 32;
        put(24, 1, 4);      // changes
        put(28, pages, 4);  // pages, which hold for that count of changes
        put(40, 1, 4);      // the schema's counter
        put(44, 4, 4);      // the schema's format
        put(56, 1, 4);      // UTF-8
        put(92, 1, 4);
        put(96, SQLITE_VERSION_NUMBER, 4);
        const int file = ::open(_file.c_str(), O_WRONLY | O_CLOEXEC);
        if (file < 0) throw std::runtime_error("The copy of the damaged database cannot be written");
        const ScopeExit close([file] { ::close(file); });
        if (::pwrite(file, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()))
            throw std::runtime_error("The copy of the damaged database cannot be written");
    }

    sqlite3* Handle() const { return _db; }

    // Whether the journal holds pages newer than the file's own: the file's pages are then no longer all current.
    bool JournalHasPages() const {
        std::error_code absent;
        const std::uintmax_t size = std::filesystem::file_size(Journal(), absent);
        return !absent && size > 32;
    }

private:
    std::filesystem::path Journal() const {
        std::filesystem::path journal = _file;
        return journal += "-wal";
    }

    void Close() {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }

    void Remove() const {
        std::error_code absent;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(_file.string() + suffix, absent);
    }

    static void CopyBytes(const std::filesystem::path& from, const std::filesystem::path& to) {
        const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
        if (in < 0) throw std::runtime_error(fmt::format("{} cannot be read", from.filename().string()));
        const ScopeExit closeIn([in] { ::close(in); });
        const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out < 0) throw std::runtime_error(fmt::format("{} cannot be made", to.filename().string()));
        const ScopeExit closeOut([out] { ::close(out); });
        std::array<char, 1 << 16> buffer{};
        for (;;) {
            const ssize_t got = ::read(in, buffer.data(), buffer.size());
            if (got == 0) return;
            if (got < 0) throw std::runtime_error(fmt::format("{} cannot be read", from.filename().string()));
            for (ssize_t written = 0; written < got;) {
                const ssize_t wrote = ::write(out, buffer.data() + written, static_cast<std::size_t>(got - written));
                if (wrote < 0) throw std::runtime_error(fmt::format("{} cannot be written", to.filename().string()));
                written += wrote;
            }
        }
    }

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
};

struct Column {
    std::string name;
    // NOT NULL without a default: a row that lacks it is not taken.
    bool required = false;
};

std::vector<std::string> Names(sqlite3* db, const std::string& table) {
    std::vector<std::string> names;
    Statement columns(db, "SELECT name FROM pragma_table_info(?)");
    if (!columns) return names;
    sqlite3_bind_text(*columns, 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(*columns) == SQLITE_ROW) names.push_back(std::get<std::string>(ColumnValue(*columns, 0)));
    return names;
}

constexpr std::int64_t LastRow = std::numeric_limits<std::int64_t>::max();

// One table of the damaged copy, read in the order of its row numbers, which is the order of its tree. Every read
// starts at a row number and goes on from there, so that it takes the tree's way to that number and no other: a way
// past it can lead through a damaged page that the rows from there on do not need.
class TableReader {
public:
    enum class Seek { Found, End, Unreadable };

    TableReader(sqlite3* db, const std::string& table, const std::string& columns)
        : _rows(db, fmt::format("SELECT rowid, {} FROM {} WHERE rowid >= ? ORDER BY rowid", columns, Quoted(table))),
          _next(db, fmt::format("SELECT rowid FROM {} WHERE rowid >= ? ORDER BY rowid LIMIT 1", Quoted(table))) {}

    bool Readable() const { return static_cast<bool>(_rows) && static_cast<bool>(_next); }

    // Where the tree leads from `from` on: to a row (only its number read), to its end, or into damage.
    Seek Next(std::int64_t from, std::int64_t& found) {
        sqlite3_reset(*_next);
        sqlite3_bind_int64(*_next, 1, from);
        const int step = sqlite3_step(*_next);
        if (step == SQLITE_ROW) found = sqlite3_column_int64(*_next, 0);
        sqlite3_reset(*_next);
        if (step == SQLITE_ROW) return found >= from ? Seek::Found : Seek::Unreadable;
        return step == SQLITE_DONE ? Seek::End : Seek::Unreadable;
    }

    // Gives `take` each row from `from` on for as long as they can be read in order, and moves `from` past each; true
    // when the table's end was reached.
    bool Rows(std::int64_t& from, const std::function<void(Row)>& take) {
        sqlite3_reset(*_rows);
        sqlite3_bind_int64(*_rows, 1, from);
        int step = 0;
        while ((step = sqlite3_step(*_rows)) == SQLITE_ROW) {
            const std::int64_t number = sqlite3_column_int64(*_rows, 0);
            // A damaged tree can lead back; what it gives then is no row of ours.
            if (number < from) break;
            Row row;
            for (int column = 1; column < sqlite3_column_count(*_rows); ++column)
                row.push_back(ColumnValue(*_rows, column));
            take(std::move(row));
            if (number == LastRow) {
                step = SQLITE_DONE;
                break;
            }
            from = number + 1;
        }
        sqlite3_reset(*_rows);
        return step == SQLITE_DONE;
    }

private:
    Statement _rows;
    Statement _next;
};

// Reads every row that can be read, from the first on. Where a row cannot be read but the tree leads to it, only
// that row is skipped. Where the tree's way on is itself damaged, the next row number from which it leads on again is
// looked for: further and further on, then narrowed down to where the damage ends.
void CarryTable(TableReader& reader, SalvagedTable& result, const std::function<void(Row)>& take) {
    // SQLite numbers a table's rows from 1.
    std::int64_t from = 1;
    while (!reader.Rows(from, take)) {
        std::int64_t found = 0;
        const TableReader::Seek seek = reader.Next(from, found);
        if (seek == TableReader::Seek::End) {
            // The tree has nothing from there on, yet reading failed: whatever followed is out of reach.
            result.lostEnd = true;
            return;
        }
        if (seek == TableReader::Seek::Found) {
            ++result.unreadable;
            if (found == LastRow) return;
            from = found + 1;
            continue;
        }
        std::int64_t damaged = from, whole = 0;
        for (std::int64_t stride = 1;; stride *= 2) {
            if (stride > LastRow - from) {
                result.lostEnd = true;
                return;
            }
            if (reader.Next(from + stride, found) != TableReader::Seek::Unreadable) {
                whole = from + stride;
                break;
            }
            damaged = from + stride;
            if (stride > LastRow / 2) {
                result.lostEnd = true;
                return;
            }
        }
        while (whole - damaged > 1) {
            const std::int64_t middle = damaged + (whole - damaged) / 2;
            (reader.Next(middle, found) == TableReader::Seek::Unreadable ? damaged : whole) = middle;
        }
        result.unreadable += whole - from;
        from = whole;
    }
}

LoosePages::Column::Kind KindOf(std::string type) {
    // SQLite's own rules for the kind of a column from the name of its type.
    std::ranges::transform(type, type.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    using Kind = LoosePages::Column::Kind;
    if (type.find("INT") != std::string::npos) return Kind::Integer;
    for (const char* text : {"CHAR", "CLOB", "TEXT"})
        if (type.find(text) != std::string::npos) return Kind::Text;
    for (const char* real : {"REAL", "FLOA", "DOUB"})
        if (type.find(real) != std::string::npos) return Kind::Real;
    return Kind::Any;
}

// The tables that SQLite could not read whole get what still stands on their pages: the rows behind a damaged list of
// cells, and on leaves that the tree no longer leads to. A row already carried over is kept as it was read. Only a
// file whose pages are all current is read so: with pages newer than its own in the journal, its leaves hold older
// rows too.
void PickLoosePages(const std::filesystem::path& damaged, const Copy& copy,
                    const std::optional<std::map<std::string, std::uint32_t>>& found, Salvage& salvage,
                    Transaction& into) {
    if (salvage.AllWhole() || copy.JournalHasPages()) return;
    // The damaged file itself, whose header is the one it had (only read, never written).
    const std::optional<LoosePages> pages = LoosePages::Read(damaged);
    if (!pages) return;
    std::map<std::string, LoosePages::Shape> shapes;
    std::map<std::string, std::string> inserts;
    for (const SalvagedTable& table : salvage.tables) {
        LoosePages::Shape& shape = shapes[table.name];
        std::string names, slots;
        for (const Row& column : into.Query("SELECT name, type, \"notnull\" FROM pragma_table_info(?)", {table.name})) {
            shape.push_back({KindOf(AsText(column.at(1))), AsInteger(column.at(2)) != 0});
            names += (names.empty() ? "" : ", ") + Quoted(AsText(column.at(0)));
            slots += slots.empty() ? "?" : ", ?";
        }
        inserts[table.name] = fmt::format("INSERT INTO {} ({}) VALUES ({}) ON CONFLICT DO NOTHING RETURNING 1",
                                          Quoted(table.name), names, slots);
    }
    const std::map<std::string, std::vector<Row>> rows = pages->Rows(found ? *found : pages->Roots(), shapes);
    for (SalvagedTable& table : salvage.tables) {
        const auto picked = rows.find(table.name);
        if (table.Whole() || picked == rows.end()) continue;
        for (const Row& row : picked->second) {
            if (into.Query(inserts.at(table.name), row).empty()) continue;
            ++table.carried;
            ++table.picked;
        }
    }
}

}  // namespace

Salvage SalvageSqlite(const std::filesystem::path& damaged, Transaction& into) {
    Salvage salvage;
    std::vector<std::string> made;
    for (const Row& row : into.Query("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                                     "'sqlite!_%' ESCAPE '!' ORDER BY rowid"))
        made.push_back(AsText(row.at(0)));

    std::filesystem::path scratch = damaged;
    scratch += ".reading";
    Copy copy(damaged, scratch);
    std::optional<std::map<std::string, std::uint32_t>> found = copy.Open();
    for (auto size = PageSizes.begin(); !found && size != PageSizes.end(); ++size) {
        copy.WriteHeader(*size);
        found = copy.Open();
    }

    for (const std::string& table : made) {
        SalvagedTable& result = salvage.tables.emplace_back(SalvagedTable{.name = table});
        if (!found) {
            // Not even the list of tables can be read.
            result.lostEnd = true;
            continue;
        }
        // A table that the damaged file never had was new to this start.
        if (!found->contains(table)) continue;

        std::vector<Column> columns;
        const std::vector<std::string> old = Names(copy.Handle(), table);
        const std::set<std::string> had(old.begin(), old.end());
        for (const Row& column :
             into.Query("SELECT name, \"notnull\", dflt_value FROM pragma_table_info(?)", {table})) {
            const std::string name = AsText(column.at(0));
            if (!had.contains(name)) continue;
            columns.push_back(
                {name, AsInteger(column.at(1)) != 0 && std::holds_alternative<std::nullptr_t>(column.at(2))});
        }
        if (columns.empty()) {
            result.lostEnd = true;
            continue;
        }
        std::string names, slots;
        for (const Column& column : columns) {
            names += (names.empty() ? "" : ", ") + Quoted(column.name);
            slots += slots.empty() ? "?" : ", ?";
        }
        TableReader reader(copy.Handle(), table, names);
        if (!reader.Readable()) {
            result.lostEnd = true;
            continue;
        }
        const std::string insert = fmt::format("INSERT INTO {} ({}) VALUES ({}) ON CONFLICT DO NOTHING RETURNING 1",
                                               Quoted(table), names, slots);
        CarryTable(reader, result, [&](Row row) {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (columns[i].required && std::holds_alternative<std::nullptr_t>(row[i])) {
                    ++result.refused;
                    return;
                }
            }
            // A key met twice (a damaged tree can give a row twice) keeps the first.
            if (into.Query(insert, row).empty())
                ++result.refused;
            else
                ++result.carried;
        });
    }
    PickLoosePages(damaged, copy, found, salvage, into);
    return salvage;
}

}  // namespace Storage
