#include "server/storage/SqliteDatabase.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <stdexcept>

#include "engine/core/async/ScopeExit.h"
#include "engine/storage/SqliteCaches.h"

namespace Storage {

namespace {

// SQLite's own threshold for copying the journal back, in pages; far past it, a commit copies it back itself, in case
// the copier falls behind.
constexpr int JournalPages = 1000;
constexpr int MostJournalPages = 20 * JournalPages;

}  // namespace

class SqliteDatabase::Connection final : public Transaction {
public:
    explicit Connection(const std::filesystem::path& file, SqliteDatabase* database = nullptr) {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
            sqlite3_close(_db);
            throw std::runtime_error(fmt::format("The database {} cannot be opened: {}", file.string(), message));
        }
        sqlite3_busy_timeout(_db, 10'000);
        try {
            Execute("PRAGMA journal_mode=WAL", {});
            Execute("PRAGMA synchronous=FULL", {});
            Execute("PRAGMA foreign_keys=ON", {});
            // What is deleted is overwritten, so that a damaged file, read page by page, gives back no row that was
            // gone before the damage (a spent code, a moved alias).
            Execute("PRAGMA secure_delete=ON", {});
            // In place of SQLite's copying back at a commit.
            if (database) sqlite3_wal_hook(_db, &SqliteDatabase::JournalGrew, database);
        } catch (...) {
            // The destructor does not run for a constructor that throws.
            sqlite3_close(_db);
            throw;
        }
    }
    ~Connection() override {
        for (auto& [sql, statement] : _statements) sqlite3_finalize(statement);
        sqlite3_close(_db);
    }

    void Execute(std::string_view sql, const std::vector<Value>& values) override { Run(sql, values, nullptr); }

    std::vector<Row> Query(std::string_view sql, const std::vector<Value>& values) override {
        std::vector<Row> rows;
        Run(sql, values, &rows);
        return rows;
    }

    sqlite3* Handle() const { return _db; }

    // False once SQLite gave up the transaction itself, as it does on a full disk or a failed write to it.
    bool InTransaction() const { return sqlite3_get_autocommit(_db) == 0; }

    bool HasColumn(std::string_view table, std::string_view column) override {
        return QueryValue("SELECT 1 FROM pragma_table_info(?) WHERE name = ?",
                          {std::string(table), std::string(column)})
            .has_value();
    }

private:
    void Run(std::string_view sql, const std::vector<Value>& values, std::vector<Row>* rows) {
        sqlite3_stmt* statement = Prepare(sql);
        const ScopeExit reset([this, statement] {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            _cache.Tell(_db);
        });
        if (sqlite3_bind_parameter_count(statement) != static_cast<int>(values.size()))
            throw std::logic_error(fmt::format("Wrong number of values for: {}", sql));
        for (int i = 0; i < static_cast<int>(values.size()); ++i) Bind(statement, i + 1, values[i]);
        for (;;) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) return;
            if (step != SQLITE_ROW) Fail(sql);
            if (rows) rows->push_back(ReadRow(statement));
        }
    }

    sqlite3_stmt* Prepare(std::string_view sql) {
        auto [at, added] = _statements.try_emplace(std::string(sql), nullptr);
        if (added &&
            sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &at->second, nullptr) != SQLITE_OK) {
            _statements.erase(at);
            Fail(sql);
        }
        return at->second;
    }

    static void Bind(sqlite3_stmt* statement, int index, const Value& value) {
        if (const auto* integer = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(statement, index, *integer);
        } else if (const auto* real = std::get_if<double>(&value)) {
            sqlite3_bind_double(statement, index, *real);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        } else if (const auto* bytes = std::get_if<Bytes>(&value)) {
            sqlite3_bind_blob(statement, index, bytes->data.data(), static_cast<int>(bytes->data.size()),
                              SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(statement, index);
        }
    }

    static Row ReadRow(sqlite3_stmt* statement) {
        Row row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            switch (sqlite3_column_type(statement, column)) {
                case SQLITE_INTEGER: row.emplace_back(sqlite3_column_int64(statement, column)); break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(statement, column)); break;
                case SQLITE_NULL: row.emplace_back(nullptr); break;
                case SQLITE_BLOB: {
                    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
                    row.emplace_back(Bytes{std::string(
                        data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))});
                    break;
                }
                default:
                    row.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                                 static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
            }
        }
        return row;
    }

    [[noreturn]] void Fail(std::string_view sql) const {
        const std::string message = fmt::format("The database refused \"{}\": {}", sql, sqlite3_errmsg(_db));
        const int code = sqlite3_errcode(_db) & 0xff;
        if (code == SQLITE_FULL || code == SQLITE_IOERR) throw Unwritable(message);
        throw std::runtime_error(message);
    }

    sqlite3* _db = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> _statements;
    SqliteCaches::Share _cache;
};

SqliteDatabase::SqliteDatabase(std::filesystem::path file) : _file(std::move(file)) {}

SqliteDatabase::~SqliteDatabase() {
    {
        const std::lock_guard lock(_journalMutex);
        _closing = true;
    }
    _journalGrew.notify_all();
    if (_journalCopier.joinable()) _journalCopier.join();
}

int SqliteDatabase::JournalGrew(void* database, sqlite3* db, const char* name, int pages) {
    auto& self = *static_cast<SqliteDatabase*>(database);
    if (pages >= MostJournalPages) {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (pages >= JournalPages) {
        const std::lock_guard lock(self._journalMutex);
        self._journalLong = true;
        if (!self._copying && !self._closing) {
            // The copier before has let go of its connection and is at its end, if not gone yet.
            if (self._journalCopier.joinable()) self._journalCopier.join();
            self._copying = true;
            self._journalCopier = std::thread([&self] { self.CopyBackJournal(); });
        }
        self._journalGrew.notify_one();
    }
    return SQLITE_OK;
}

void SqliteDatabase::CopyBackJournal() {
    std::unique_ptr<Connection> connection;
    std::unique_lock lock(_journalMutex);
    while (_journalLong && !_closing) {
        _journalLong = false;
        lock.unlock();
        // Passive: it copies what no reader still needs and never makes a writer wait.
        bool back = true;
        Guarded("Copying the journal back", [&] {
            if (!connection) connection = std::make_unique<Connection>(_file);
            int pages = 0, copied = 0;
            back = sqlite3_wal_checkpoint_v2(connection->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &pages,
                                             &copied) != SQLITE_OK ||
                   copied >= pages;
        });
        // Once all of the journal is back, the copier ends, and its connection and whatever the thread's heap kept
        // for it go: the journal grows that long again only after a thousand pages of writes. While a reader still
        // holds some of it, the copier waits for the next commit's call.
        if (back) connection.reset();
        lock.lock();
        if (!back) _journalGrew.wait(lock, [this] { return _journalLong || _closing; });
    }
    _copying = false;
}

namespace {

// Enough to share one flush among a crowd, few enough that no write waits long behind the others' work.
constexpr std::size_t MostInGroup = 128;

}  // namespace

void SqliteDatabase::Write(const std::function<void(Transaction&)>& work) {
    Job job{.work = &work};
    bool first = false;
    {
        const std::lock_guard lock(_writeMutex);
        _waiting.push_back(&job);
        // Nobody committing means nobody waiting: this write is first in line and commits.
        first = !std::exchange(_committing, true);
    }
    // A write that waits reads `commits` only once it is woken: the committer before sets it, then wakes it, and may
    // not find this write's stack still there if it went on by itself.
    if (!first) job.woken.acquire();
    if (first || job.commits) {
        std::vector<Job*> group;
        {
            const std::lock_guard lock(_writeMutex);
            while (!_waiting.empty() && group.size() < MostInGroup) {
                group.push_back(_waiting.front());
                _waiting.pop_front();
            }
        }
        Commit(group);
        Job* next = nullptr;
        {
            const std::lock_guard lock(_writeMutex);
            if (_waiting.empty())
                _committing = false;
            else
                next = _waiting.front();
        }
        if (next) {
            next->commits = true;
            next->woken.release();
        }
        // Each woken write returns at once; this one is in its own group and done too.
        for (Job* member : group)
            if (member != &job) member->woken.release();
    }
    if (job.error) std::rethrow_exception(job.error);
}

void SqliteDatabase::Commit(const std::vector<Job*>& group) {
    std::unique_ptr<Connection> connection;
    std::size_t next = 0;
    while (next < group.size()) {
        const std::size_t first = next;
        try {
            if (!connection) connection = Take();
            connection->Execute("BEGIN IMMEDIATE", {});
        } catch (...) {
            for (; next < group.size(); ++next) group[next]->error = std::current_exception();
            break;
        }
        std::exception_ptr lost;
        for (; next < group.size() && !lost; ++next) {
            Job& job = *group[next];
            try {
                connection->Execute("SAVEPOINT job", {});
                (*job.work)(*connection);
                connection->Execute("RELEASE job", {});
            } catch (...) {
                job.error = std::current_exception();
                // A write that fails leaves nothing behind and the others whole, unless SQLite dropped the whole
                // transaction with it.
                if (!connection->InTransaction() || !Guarded("Rollback", [&] {
                        connection->Execute("ROLLBACK TO job", {});
                        connection->Execute("RELEASE job", {});
                    }))
                    lost = job.error;
            }
        }
        if (!lost) {
            try {
                connection->Execute("COMMIT", {});
            } catch (...) {
                lost = std::current_exception();
            }
        }
        if (!lost) continue;
        // The writes of the transaction before the one that broke it are gone with it; the rest start anew.
        for (std::size_t member = first; member < next; ++member)
            if (!group[member]->error) group[member]->error = lost;
        // A connection whose rollback failed is in no state to be handed out again.
        if (connection->InTransaction() && !Guarded("Rollback", [&] { connection->Execute("ROLLBACK", {}); }))
            connection.reset();
    }
    if (connection) Give(std::move(connection));
}

void SqliteDatabase::Read(const std::function<void(Transaction&)>& work) { Run("BEGIN", work); }

std::string SqliteDatabase::Describe() const { return "SQLite " + _file.string(); }

void SqliteDatabase::Run(const char* begin, const std::function<void(Transaction&)>& work) {
    std::unique_ptr<Connection> connection = Take();
    connection->Execute(begin, {});
    try {
        work(*connection);
        connection->Execute("COMMIT", {});
    } catch (...) {
        // A connection whose rollback failed is in no state to be handed out again.
        if (Guarded("Rollback", [&] { connection->Execute("ROLLBACK", {}); })) Give(std::move(connection));
        throw;
    }
    Give(std::move(connection));
}

std::unique_ptr<SqliteDatabase::Connection> SqliteDatabase::Take() {
    {
        const std::lock_guard lock(_poolMutex);
        if (!_pool.empty()) {
            std::unique_ptr<Connection> connection = std::move(_pool.back());
            _pool.pop_back();
            return connection;
        }
    }
    return std::make_unique<Connection>(_file, this);
}

void SqliteDatabase::Give(std::unique_ptr<Connection> connection) {
    const std::lock_guard lock(_poolMutex);
    _pool.push_back(std::move(connection));
}

namespace {

// Whether SQLite reads the file as a database that is whole. Only its own verdict of damage counts: a busy or
// unreadable file says nothing about the data in it.
bool IsDamaged(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const ScopeExit close([&db] { sqlite3_close(db); });
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM;
        return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    }
    sqlite3_busy_timeout(db, 10'000);
    sqlite3_stmt* statement = nullptr;
    const ScopeExit finalize([&statement] { sqlite3_finalize(statement); });
    int step = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    if (step == SQLITE_OK) step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        return !verdict || std::string_view(verdict) != "ok";
    }
    const int code = step & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

std::filesystem::path WithSuffix(std::filesystem::path file, const char* suffix) { return file += suffix; }

// Moves the file aside as "<name>.damaged-<UTC time>", its journal first: a database moved without it would be found
// again with someone else's.
std::filesystem::path SetAside(const std::filesystem::path& file) {
    const std::string stamp =
        fmt::format("{:%Y%m%dT%H%M%S}", std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    std::filesystem::path aside = WithSuffix(file, (".damaged-" + stamp).c_str());
    for (int copy = 2; std::filesystem::exists(aside); ++copy)
        aside = WithSuffix(file, fmt::format(".damaged-{}-{}", stamp, copy).c_str());
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path journal = WithSuffix(file, suffix);
        if (std::filesystem::exists(journal)) std::filesystem::rename(journal, WithSuffix(aside, suffix));
    }
    std::filesystem::rename(file, aside);
    return aside;
}

void MoveInto(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code absent;
    std::filesystem::remove(WithSuffix(from, "-shm"), absent);
    if (std::filesystem::exists(WithSuffix(from, "-wal")))
        std::filesystem::rename(WithSuffix(from, "-wal"), WithSuffix(to, "-wal"));
    std::filesystem::rename(from, to);
}

}  // namespace

void SqliteDatabase::ServeManyThreads() {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    // A savepoint's journal holds the pages of one write, which stay in memory as they did.
    sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, -1);
}

void SqliteDatabase::FinishRebuild(const std::filesystem::path& file) {
    const std::filesystem::path rebuilt = WithSuffix(file, ".rebuilt");
    if (!std::filesystem::exists(file) && std::filesystem::exists(rebuilt)) MoveInto(rebuilt, file);
}

std::optional<SqliteDatabase::Rebuilt> SqliteDatabase::RebuildIfDamaged(
    const std::filesystem::path& file, const std::function<void(Transaction&)>& makeTables,
    const std::function<void(Transaction&, const Salvage&)>& mend) {
    if (!std::filesystem::exists(file) || !IsDamaged(file)) return std::nullopt;
    // A new file of our own that an earlier start did not finish is made again.
    const std::filesystem::path rebuilt = WithSuffix(file, ".rebuilt");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code absent;
        std::filesystem::remove(WithSuffix(rebuilt, suffix), absent);
    }
    if (const int made = ::open(rebuilt.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); made >= 0)
        ::close(made);
    else
        throw std::runtime_error(fmt::format("{} cannot be made", rebuilt.filename().string()));
    Salvage salvage;
    {
        SqliteDatabase database(rebuilt);
        database.Write([&](Transaction& transaction) {
            makeTables(transaction);
            salvage = SalvageSqlite(file, transaction);
            mend(transaction, salvage);
        });
        // Closed here, which copies its journal back into it.
    }
    Rebuilt result{.aside = SetAside(file), .salvage = std::move(salvage)};
    MoveInto(rebuilt, file);
    return result;
}

}  // namespace Storage
