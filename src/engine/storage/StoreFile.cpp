#include "engine/storage/StoreFile.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <limits>
#include <utility>

#include "engine/core/async/ScopeExit.h"

class StoreFile::Statement {
public:
    Statement(const StoreFile& file, const char* sql) : _file(file) {
        _file.Check(sqlite3_prepare_v2(file._database, sql, -1, &_statement, nullptr));
    }
    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_statement); }

    // True while it yields rows; afterwards it is ready to run again.
    bool Step() {
        const int status = sqlite3_step(_statement);
        if (status == SQLITE_ROW) return true;
        _file.Check(status == SQLITE_DONE ? sqlite3_reset(_statement) : status);
        return false;
    }

    // After a failure, so that the statement holds nothing of the write that failed.
    void Reset() { sqlite3_reset(_statement); }

    void Bind(int place, std::int32_t value) { _file.Check(sqlite3_bind_int(_statement, place, value)); }
    void Bind(int place, std::int64_t value) { _file.Check(sqlite3_bind_int64(_statement, place, value)); }
    void Bind(int place, float value) { _file.Check(sqlite3_bind_double(_statement, place, value)); }
    void Bind(int place, std::string_view text) {
        _file.Check(sqlite3_bind_text64(_statement, place, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
    }

    std::int64_t Integer(int column) const { return sqlite3_column_int64(_statement, column); }

    std::string Text(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(_statement, column));
        return {bytes, bytes + sqlite3_column_bytes(_statement, column)};
    }

    KeyValueStore::Value Value(int column) const {
        switch (sqlite3_column_type(_statement, column)) {
            case SQLITE_INTEGER: return sqlite3_column_int(_statement, column);
            case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(_statement, column));
            case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();  // how SQLite stores a NaN
            default: return Text(column);
        }
    }

private:
    const StoreFile& _file;
    sqlite3_stmt* _statement = nullptr;
};

struct StoreFile::WriteStatements {
    explicit WriteStatements(const StoreFile& file)
        : begin(file, "BEGIN IMMEDIATE"),
          commit(file, "COMMIT"),
          put(file, "INSERT OR REPLACE INTO entries VALUES (?, ?)"),
          remove(file, "DELETE FROM entries WHERE key = ?"),
          post(file, "INSERT INTO outbox (id, row) VALUES (?, ?)"),
          pass(file, "UPDATE outbox SET passed = 1 WHERE id = ?"),
          prune(file, "DELETE FROM outbox WHERE passed = 1 AND id <= ?") {}

    Statement begin, commit, put, remove, post, pass, prune;
};

namespace {

// The journal's index is a file that SQLite maps into memory, a page of 32 KiB at a time: a page that the file system
// has no room for kills the process with SIGBUS when it is first touched, before any error can be returned. Below
// this much free room the index is kept in the process's memory instead.
constexpr unsigned long long RoomForTheJournalIndex = 1 << 20;

bool HasRoomForTheJournalIndex(const std::filesystem::path& database) {
    struct statvfs room{};
    const std::filesystem::path folder = database.has_parent_path() ? database.parent_path() : ".";
    if (statvfs(folder.c_str(), &room) != 0) return true;
    return static_cast<unsigned long long>(room.f_bavail) * room.f_frsize >= RoomForTheJournalIndex;
}

}  // namespace

StoreFile::StoreFile(std::filesystem::path path) : _path(std::move(path)) { Connect(); }

StoreFile::~StoreFile() {
    _writing.reset();
    sqlite3_close(_database);
}

void StoreFile::Connect() {
    _writing.reset();
    _isSetUp = false;
    sqlite3_close(std::exchange(_database, nullptr));
    _cache.Set(0);
    if (const int status = sqlite3_open(_path.c_str(), &_database); status != SQLITE_OK) {
        sqlite3_close(std::exchange(_database, nullptr));
        throw Error(sqlite3_errstr(status), false);
    }
    // Before the first read: a connection that shares nothing never maps the index file, even one that a killed
    // game left behind. The save is one game's only (its lock file sees to that); on a disk with room it stays shared,
    // so that a backup or a look into the save can read it while the game runs.
    if (!HasRoomForTheJournalIndex(_path)) Execute("PRAGMA locking_mode = EXCLUSIVE");
}

void StoreFile::Read(KeyValueStore::Values& values) {
    const ScopeExit tell([this] { _cache.Tell(_database); });
    try {
        ReadEntries(values);
    } catch (const Error& error) {
        if (error.IsDamage()) throw;
        // A full disk has no room for the journal's index file. A connection that shares nothing keeps it in memory.
        Connect();
        Execute("PRAGMA locking_mode = EXCLUSIVE");
        ReadEntries(values);
    }
}

void StoreFile::ReadEntries(KeyValueStore::Values& values) {
    if (!Statement(*this, "SELECT 1 FROM sqlite_schema").Step()) return;

    Statement entries(*this, "SELECT key, value FROM entries");
    while (entries.Step()) values.emplace(entries.Text(0), entries.Value(1));

    Statement check(*this, "PRAGMA integrity_check(1)");
    if (check.Step() && check.Text(0) != "ok") Fail(check.Text(0), true);
}

std::int64_t StoreFile::ReadOutbox(std::map<std::int64_t, std::string>& waiting) {
    const ScopeExit tell([this] { _cache.Tell(_database); });
    if (!Statement(*this, "SELECT 1 FROM sqlite_schema WHERE name = 'outbox'").Step()) return 0;
    Statement rows(*this, "SELECT id, row FROM outbox WHERE passed = 0");
    while (rows.Step()) waiting.emplace(rows.Integer(0), rows.Text(1));
    Statement last(*this, "SELECT coalesce(max(id), 0) FROM outbox");
    return last.Step() ? last.Integer(0) : 0;
}

void StoreFile::Write(const KeyValueStore::Values& values, const std::set<std::string, std::less<>>& keys,
                      const std::vector<KeyValueStore::OutboxRow>& posted, const std::vector<std::int64_t>& passedOn,
                      const TextViews& texts) {
    const ScopeExit tell([this] { _cache.Tell(_database); });
    // Rows passed on long ago are only kept for a while, to look back on.
    constexpr std::int64_t KeptRows = 100000;
    if (!_isSetUp) {
        Execute(
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
            "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value);"
            "CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY NOT NULL, row TEXT NOT NULL,"
            " passed INTEGER NOT NULL DEFAULT 0)");
        _isSetUp = true;
    }
    if (!_writing) _writing = std::make_unique<WriteStatements>(*this);
    auto& [begin, commit, put, remove, post, pass, prune] = *_writing;

    begin.Step();
    try {
        for (const std::string& key : keys) {
            const auto entry = values.find(key);
            const auto text = entry == values.end() ? texts.find(key) : texts.end();
            Statement& statement = entry == values.end() && text == texts.end() ? remove : put;
            statement.Bind(1, key);
            if (entry != values.end()) std::visit([&](const auto& value) { put.Bind(2, value); }, entry->second);
            if (text != texts.end()) put.Bind(2, text->second);
            statement.Step();
        }
        for (const KeyValueStore::OutboxRow& row : posted) {
            post.Bind(1, row.id);
            post.Bind(2, row.text);
            post.Step();
        }
        for (const std::int64_t id : passedOn) {
            pass.Bind(1, id);
            pass.Step();
        }
        if (!posted.empty() && posted.back().id > KeptRows) {
            prune.Bind(1, posted.back().id - KeptRows);
            prune.Step();
        }
        commit.Step();
    } catch (...) {
        for (Statement* statement : {&commit, &put, &remove, &post, &pass, &prune}) statement->Reset();
        // This fails harmlessly where SQLite has already rolled back by itself.
        sqlite3_exec(_database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void StoreFile::Execute(const char* sql) { Check(sqlite3_exec(_database, sql, nullptr, nullptr, nullptr)); }

void StoreFile::Check(int status) const {
    // Our SQL is fixed, so a plain error means that the table is not the one we made.
    if (status != SQLITE_OK)
        Fail(sqlite3_errmsg(_database), status == SQLITE_CORRUPT || status == SQLITE_NOTADB || status == SQLITE_ERROR);
}

void StoreFile::Fail(const std::string& message, bool damaged) const {
    // A damaged file is left exactly as it is, journal included, for whoever tries to rescue it.
    if (damaged) sqlite3_db_config(_database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    throw Error(message, damaged);
}
