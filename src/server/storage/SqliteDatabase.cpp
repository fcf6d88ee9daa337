#include "server/storage/SqliteDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <map>
#include <stdexcept>

#include "engine/core/async/ScopeExit.h"

namespace Storage {

class SqliteDatabase::Connection final : public Transaction {
public:
    explicit Connection(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
            sqlite3_close(_db);
            throw std::runtime_error(fmt::format("The database {} cannot be opened: {}", file.string(), message));
        }
        sqlite3_busy_timeout(_db, 10'000);
        Execute("PRAGMA journal_mode=WAL", {});
        Execute("PRAGMA synchronous=FULL", {});
        Execute("PRAGMA foreign_keys=ON", {});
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

    bool HasColumn(std::string_view table, std::string_view column) override {
        return QueryValue("SELECT 1 FROM pragma_table_info(?) WHERE name = ?",
                          {std::string(table), std::string(column)})
            .has_value();
    }

private:
    void Run(std::string_view sql, const std::vector<Value>& values, std::vector<Row>* rows) {
        sqlite3_stmt* statement = Prepare(sql);
        const ScopeExit reset([statement] {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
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
        throw std::runtime_error(fmt::format("The database refused \"{}\": {}", sql, sqlite3_errmsg(_db)));
    }

    sqlite3* _db = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> _statements;
};

SqliteDatabase::SqliteDatabase(std::filesystem::path file) : _file(std::move(file)) {}

SqliteDatabase::~SqliteDatabase() = default;

void SqliteDatabase::Write(const std::function<void(Transaction&)>& work) {
    const std::lock_guard lock(_writeMutex);
    Run("BEGIN IMMEDIATE", work);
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
    return std::make_unique<Connection>(_file);
}

void SqliteDatabase::Give(std::unique_ptr<Connection> connection) {
    const std::lock_guard lock(_poolMutex);
    _pool.push_back(std::move(connection));
}

}  // namespace Storage
