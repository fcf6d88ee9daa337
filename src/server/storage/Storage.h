#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What the service keeps: one small interface over a SQL database, so that the endpoints never know which one it is.
// Statements use the subset of SQL that SQLite and PostgreSQL share, with `?` for each bound value in order: BIGINT
// for whole numbers, DOUBLE PRECISION, TEXT for UTF-8 text, BYTEA for bytes, ON CONFLICT for upserts, and no rowid.
namespace Storage {

// Bytes that need not be text (a file's contents).
struct Bytes {
    std::string data;
    bool operator==(const Bytes&) const = default;
};

using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string, Bytes>;
using Row = std::vector<Value>;

// The database cannot take a write now: its disk is full or failing. What was read stays whole, and reads go on.
struct Unwritable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value from a client that the database cannot hold (a text with a NUL character, which PostgreSQL refuses): the
// request that carried it is refused as invalid, and nothing of its transaction is kept.
struct Unstorable : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// One transaction. Its statements see each other's changes; nothing of it is seen from outside before it commits.
class Transaction {
public:
    virtual ~Transaction() = default;
    // A statement that gives no rows. A server database may send it with the next statement or the commit, which
    // then report its failure; either way the work fails with it.
    virtual void Execute(std::string_view sql, const std::vector<Value>& values = {}) = 0;
    virtual std::vector<Row> Query(std::string_view sql, const std::vector<Value>& values = {}) = 0;
    // The first column of the first row, if there is one.
    std::optional<Value> QueryValue(std::string_view sql, const std::vector<Value>& values = {});
    // For a table made by an older service, which lacks a column that a newer one added.
    virtual bool HasColumn(std::string_view table, std::string_view column) = 0;
};

class Database {
public:
    virtual ~Database() = default;
    // Runs the work in one transaction that commits when it returns and leaves nothing behind when it throws. Safe from
    // any thread, and from several processes over one database. On SQLite writing transactions run one after the
    // other; on PostgreSQL each statement sees what others committed before it began (read committed), so work that
    // must not race another reads behind a row lock (an UPDATE first) or rests on a key that only one transaction can
    // make. The work may run more than once (when the database made it give way to another writer), so it changes
    // nothing outside the transaction but what it sets afresh on each run.
    virtual void Write(const std::function<void(Transaction&)>& work) = 0;
    // The same for work that only reads; it sees one state of the database throughout.
    virtual void Read(const std::function<void(Transaction&)>& work) = 0;
    // Where it is, for a log line: never a password.
    virtual std::string Describe() const = 0;
};

// A PostgreSQL address ("postgresql://USER@HOST:PORT/NAME", as libpq takes it), or empty for the SQLite file service.db
// in the data folder. Throws std::invalid_argument for any other address.
std::unique_ptr<Database> Open(std::string_view address, const std::filesystem::path& dataFolder);
bool IsServerAddress(std::string_view address);

std::int64_t AsInteger(const Value& value);
// Text and bytes alike.
std::string AsText(const Value& value);

}  // namespace Storage
