#include "server/storage/PostgresDatabase.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <charconv>
#include <map>
#include <random>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/async/ScopeExit.h"

namespace Storage {

namespace {

// Type ids of the server's catalogue that the values cross the wire as.
constexpr Oid Bool = 16, Bytea = 17, Int8 = 20, Int2 = 21, Int4 = 23, ObjectId = 26, Float4 = 700, Float8 = 701,
              Numeric = 1700;

// What the server refused, by its SQLSTATE; never with the statement's values, which its details may quote.
class Failure : public std::runtime_error {
public:
    Failure(std::string state, const std::string& message) : std::runtime_error(message), _state(std::move(state)) {}
    // The server made this transaction give way to another (serialization failure, deadlock), or another made the
    // same new key meanwhile: run it again, when it sees that key.
    bool GivesWay() const { return _state == "40001" || _state == "40P01" || _state == "23505"; }

private:
    std::string _state;
};

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// "?" to "$1", "$2", ...; a quoted text or name is left alone.
std::string Numbered(std::string_view sql, std::size_t& count) {
    std::string out;
    out.reserve(sql.size() + 8);
    char quote = 0;
    for (const char c : sql) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?') {
            out += '$';
            out += std::to_string(++count);
            continue;
        }
        out += c;
    }
    return out;
}

template <typename Number>
Number Parse(const char* text, int length) {
    Number number{};
    const auto [end, error] = std::from_chars(text, text + length, number);
    if (error != std::errc() || end != text + length) throw std::runtime_error("The database sent no number");
    return number;
}

Value ReadValue(const PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column)) return nullptr;
    const char* text = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (PQftype(result, column)) {
        case Int8:
        case Int4:
        case Int2:
        case ObjectId: return Parse<std::int64_t>(text, length);
        case Bool: return std::int64_t{text[0] == 't'};
        case Float4:
        case Float8: return Parse<double>(text, length);
        case Numeric: {
            // A sum of whole numbers is a whole number.
            std::int64_t whole = 0;
            const auto [end, error] = std::from_chars(text, text + length, whole);
            if (error == std::errc() && end == text + length) return whole;
            return Parse<double>(text, length);
        }
        case Bytea: {
            std::size_t size = 0;
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
            if (!bytes) throw std::bad_alloc();
            Bytes value{std::string(reinterpret_cast<const char*>(bytes), size)};
            PQfreemem(bytes);
            return value;
        }
        default: return std::string(text, static_cast<std::size_t>(length));
    }
}

std::string Description(const std::string& address) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(address.c_str(), &error);
    if (!options) {
        const std::string message = error ? error : "out of memory";
        PQfreemem(error);
        throw std::invalid_argument("The database address cannot be read: " + message);
    }
    std::map<std::string, std::string> known;
    for (const PQconninfoOption* option = options; option->keyword; ++option)
        if (option->val) known[option->keyword] = option->val;
    PQconninfoFree(options);
    const auto field = [&known](const char* name, const char* fallback) {
        const auto found = known.find(name);
        return found == known.end() || found->second.empty() ? std::string(fallback) : found->second;
    };
    return fmt::format("PostgreSQL {}@{}:{}/{}", field("user", "(user)"), field("host", "(local)"),
                       field("port", "5432"), field("dbname", "(user's)"));
}

}  // namespace

class PostgresDatabase::Connection final : public Transaction {
public:
    Connection(const std::string& address, const std::string& description) : _connection(PQconnectdb(address.c_str())) {
        if (PQstatus(_connection) != CONNECTION_OK) {
            const std::string message = _connection ? PQerrorMessage(_connection) : "out of memory";
            PQfinish(_connection);
            throw std::runtime_error(fmt::format("The database {} cannot be reached: {}", description, message));
        }
        // "Already there, skipping" and the like are no news to anyone; but a connection that the server ends says so
        // first, as a notice when no statement runs.
        PQsetNoticeReceiver(
            _connection,
            [](void* self, const PGresult* notice) {
                const char* severity = PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
                if (severity && (std::string_view(severity) == "FATAL" || std::string_view(severity) == "PANIC"))
                    static_cast<Connection*>(self)->_lost = true;
            },
            this);
    }
    ~Connection() override { PQfinish(_connection); }

    void Execute(std::string_view sql, const std::vector<Value>& values) override { Run(sql, values, nullptr); }

    std::vector<Row> Query(std::string_view sql, const std::vector<Value>& values) override {
        std::vector<Row> rows;
        Run(sql, values, &rows);
        return rows;
    }

    bool HasColumn(std::string_view table, std::string_view column) override {
        return QueryValue(
                   "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() AND "
                   "table_name = ? AND column_name = ?",
                   {std::string(table), std::string(column)})
            .has_value();
    }

    // The transaction begins with its first statement, in the same round trip to the server.
    void Begin(const char* begin) {
        _gaveWay = false;
        _begin = begin;
        _owed.clear();
    }

    void Commit() {
        // Nothing was asked, so nothing began.
        if (_begin && _owed.empty()) {
            _begin = nullptr;
            return;
        }
        // A transaction that failed commits as a rollback without a word, so it is never asked to.
        if (!_begin && PQtransactionStatus(_connection) != PQTRANS_INTRANS)
            throw Failure(_gaveWay ? "40001" : "25P02", "The transaction failed before its commit");
        // The statements still owed go with the commit, in one round trip.
        Send(nullptr, "COMMIT");
    }

    // A transaction that only read has nothing to lose at its end: its COMMIT goes out without waiting for the answer,
    // which the connection's next user reads first (Settle).
    void CommitWithoutWaiting() {
        if (!_owed.empty()) return Commit();
        if (std::exchange(_begin, nullptr)) return;
        if (PQtransactionStatus(_connection) != PQTRANS_INTRANS)
            throw Failure("25P02", "The transaction failed before its commit");
        if (PQsendQuery(_connection, "COMMIT") != 1) throw Failure("08000", "The database connection is lost");
        _commitOwed = true;
    }

    // Reads the answer to a COMMIT that went out without waiting; false when the connection cannot go on. Between
    // transactions the server says nothing unasked but its goodbye: one that ended the connection while it waited in
    // the pool (a restart, or its administrator's hand) has sent its reason, and libpq would otherwise learn of it
    // only by failing the next request's statements. So what came meanwhile is read here.
    bool Settle() {
        if (std::exchange(_commitOwed, false)) {
            const Result result(PQgetResult(_connection));
            while (PGresult* more = PQgetResult(_connection)) PQclear(more);
            if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) return false;
        }
        if (PQconsumeInput(_connection) != 1) return false;
        // Parses what came, which hands a goodbye to the receiver of notices.
        PQisBusy(_connection);
        return Reusable();
    }

    void Rollback() {
        _owed.clear();
        if (!std::exchange(_begin, nullptr)) Command("ROLLBACK");
    }

    // Whether a statement of this transaction failed because it had to give way, even if the work caught that.
    bool GaveWay() const { return _gaveWay; }

    bool Reusable() const {
        const PGTransactionStatusType status = PQtransactionStatus(_connection);
        return !_lost && PQstatus(_connection) == CONNECTION_OK &&
               (status == PQTRANS_IDLE || (_commitOwed && status == PQTRANS_ACTIVE));
    }

private:
    struct Prepared {
        std::string name;
        std::size_t parameters = 0;
    };

    // A statement with its values as they cross the wire, kept until it is sent.
    struct Bound {
        std::string sql;
        const Prepared* prepared = nullptr;
        std::vector<std::string> texts;
        std::vector<bool> null;
        std::vector<int> formats;
    };

    void Command(const char* sql) { Check(Result(PQexec(_connection, sql)), sql); }

    // A statement that gives no rows has nothing to tell its caller but a failure, so it waits to go out with the
    // next statement that does, or with the commit: a save's last writes and its commit cost one round trip, not
    // three. Its failure, if any, is then that statement's or the commit's.
    void Run(std::string_view sql, const std::vector<Value>& values, std::vector<Row>* rows) {
        Bound bound = Bind(sql, values);
        if (!rows) {
            _owed.push_back(std::move(bound));
            return;
        }
        const Result result = Send(&bound, nullptr);
        const int count = PQntuples(result.get()), columns = PQnfields(result.get());
        rows->reserve(static_cast<std::size_t>(count));
        for (int row = 0; row < count; ++row) {
            Row& out = rows->emplace_back();
            out.reserve(static_cast<std::size_t>(columns));
            for (int column = 0; column < columns; ++column) out.push_back(ReadValue(result.get(), row, column));
        }
    }

    Bound Bind(std::string_view sql, const std::vector<Value>& values) {
        Bound bound{.sql = std::string(sql),
                    .texts = std::vector<std::string>(values.size()),
                    .null = std::vector<bool>(values.size(), false),
                    .formats = std::vector<int>(values.size(), 0)};
        std::string types;
        std::vector<Oid> oids;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Value& value = values[i];
            Oid oid = 0;
            if (const auto* integer = std::get_if<std::int64_t>(&value)) {
                oid = Int8;
                bound.texts[i] = std::to_string(*integer);
            } else if (const auto* real = std::get_if<double>(&value)) {
                oid = Float8;
                bound.texts[i] = fmt::format("{}", *real);
            } else if (const auto* text = std::get_if<std::string>(&value)) {
                // Sent as text of no stated type, the server reads it as the column's type, as SQLite would.
                if (text->find('\0') != std::string::npos)
                    throw Unstorable("A text holds a NUL character, which no database text can");
                bound.texts[i] = *text;
            } else if (const auto* bytes = std::get_if<Bytes>(&value)) {
                oid = Bytea;
                bound.formats[i] = 1;
                bound.texts[i] = bytes->data;
            } else {
                bound.null[i] = true;
            }
            oids.push_back(oid);
            types += std::to_string(oid) + ',';
        }
        // A statement is parsed against the tables as they are, which those that wait may change.
        if (!_owed.empty() && !IsPrepared(sql, types)) Send(nullptr, nullptr);
        bound.prepared = &Prepare(sql, types, oids);
        if (bound.prepared->parameters != values.size())
            throw std::logic_error(fmt::format("Wrong number of values for: {}", sql));
        return bound;
    }

    // What a statement's values are on the wire; valid while the statement is neither changed nor moved.
    struct Wire {
        std::vector<const char*> values;
        std::vector<int> lengths;
    };
    static Wire WireOf(const Bound& bound) {
        Wire wire;
        for (std::size_t i = 0; i < bound.texts.size(); ++i) {
            wire.values.push_back(bound.null[i] ? nullptr : bound.texts[i].c_str());
            wire.lengths.push_back(static_cast<int>(bound.texts[i].size()));
        }
        return wire;
    }

    // Sends, in one round trip, the transaction's beginning if it is still owed, the statements that wait, then
    // `statement` or `closing` (a command such as COMMIT), if any. Gives the last one's result once all before it
    // succeeded; the first that failed throws.
    Result Send(const Bound* statement, const char* closing) {
        std::vector<const Bound*> steps;
        for (const Bound& owed : _owed) steps.push_back(&owed);
        if (statement) steps.push_back(statement);
        const char* begin = std::exchange(_begin, nullptr);
        const std::size_t commands = (begin ? 1 : 0) + (closing ? 1 : 0);
        if (steps.empty() && !commands) return nullptr;
        if (steps.size() + commands == 1) {
            const ScopeExit forget([this] { _owed.clear(); });
            if (commands) {
                const char* command = begin ? begin : closing;
                Result result(PQexec(_connection, command));
                Check(result, command);
                return result;
            }
            const Bound& only = *steps.front();
            const Wire wire = WireOf(only);
            Result result(PQexecPrepared(_connection, only.prepared->name.c_str(), static_cast<int>(wire.values.size()),
                                         wire.values.data(), wire.lengths.data(), only.formats.data(), 0));
            Check(result, only.sql);
            return result;
        }
        if (PQenterPipelineMode(_connection) != 1) {
            _lost = true;
            throw Failure("08000", "The database connection cannot send statements together");
        }
        bool sent = !begin || PQsendQueryParams(_connection, begin, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        for (const Bound* step : steps) {
            if (!sent) break;
            const Wire wire = WireOf(*step);
            sent = PQsendQueryPrepared(_connection, step->prepared->name.c_str(), static_cast<int>(wire.values.size()),
                                       wire.values.data(), wire.lengths.data(), step->formats.data(), 0) == 1;
        }
        if (sent && closing)
            sent = PQsendQueryParams(_connection, closing, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        if (sent) sent = PQpipelineSync(_connection) == 1;
        // Each sent step gives one result and then none; the sync ends the pipeline.
        std::vector<Result> results;
        const std::size_t expected = steps.size() + commands;
        for (int nothing = 0; sent && nothing < 2;) {
            PGresult* result = PQgetResult(_connection);
            if (!result) {
                ++nothing;
                continue;
            }
            nothing = 0;
            if (PQresultStatus(result) == PGRES_PIPELINE_SYNC) {
                PQclear(result);
                break;
            }
            results.emplace_back(result);
        }
        // A connection left in the pipeline cannot go on as it should.
        if (PQexitPipelineMode(_connection) != 1 || results.size() != expected) {
            _lost = true;
            _owed.clear();
            throw Failure("08000", "The database connection lost its way in a pipeline");
        }
        const ScopeExit forget([this] { _owed.clear(); });
        std::size_t at = 0;
        const auto check = [&](std::string_view sql) {
            const Result& result = results[at++];
            // Those after a failure were skipped; the failure itself tells what went wrong.
            if (PQresultStatus(result.get()) != PGRES_PIPELINE_ABORTED) Check(result, sql);
        };
        if (begin) check(begin);
        for (const Bound* step : steps) check(step->sql);
        if (closing) check(closing);
        for (const Result& result : results)
            if (PQresultStatus(result.get()) == PGRES_PIPELINE_ABORTED)
                throw Failure("25P02", "The transaction failed before its commit");
        return std::move(results.back());
    }

    bool IsPrepared(std::string_view sql, const std::string& types) const {
        std::string key = types;
        key += sql;
        return _statements.contains(key);
    }

    // Each statement is parsed once on each connection, for each set of value types that it is given.
    const Prepared& Prepare(std::string_view sql, const std::string& types, const std::vector<Oid>& oids) {
        std::string key = types;
        key += sql;
        auto found = _statements.find(key);
        if (found != _statements.end()) return found->second;
        Prepared prepared{.name = "s" + std::to_string(_statements.size() + 1)};
        const std::string numbered = Numbered(sql, prepared.parameters);
        Check(Result(PQprepare(_connection, prepared.name.c_str(), numbered.c_str(), static_cast<int>(oids.size()),
                               oids.empty() ? nullptr : oids.data())),
              sql);
        return _statements.emplace(std::move(key), std::move(prepared)).first->second;
    }

    void Check(const Result& result, std::string_view sql) {
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        const char* primary = result ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        Failure failure(state ? state : "08000",
                        fmt::format("The database refused \"{}\": {}", sql,
                                    primary                                  ? primary
                                    : PQstatus(_connection) != CONNECTION_OK ? "the connection is lost"
                                                                             : "no answer"));
        if (failure.GivesWay()) _gaveWay = true;
        // Class 53 is the server's want of room: a full disk, memory, or connections.
        if (state && std::string_view(state).starts_with("53")) throw Unwritable(failure.what());
        throw failure;
    }

    PGconn* _connection;
    std::map<std::string, Prepared, std::less<>> _statements;
    bool _gaveWay = false;
    // The beginning of a transaction that no statement has been sent in yet.
    const char* _begin = nullptr;
    bool _lost = false;
    // A COMMIT went out whose answer is still to be read.
    bool _commitOwed = false;
    // Statements of this transaction that gave no rows and wait to be sent.
    std::vector<Bound> _owed;
};

PostgresDatabase::PostgresDatabase(std::string address)
    : _address(std::move(address)), _description(Description(_address)) {}

PostgresDatabase::~PostgresDatabase() = default;

void PostgresDatabase::Write(const std::function<void(Transaction&)>& work) {
    thread_local std::minstd_rand random(std::random_device{}());
    for (int attempt = 1;; ++attempt) {
        if (Run("BEGIN", work, attempt < Attempts, false)) return;
        // Those that gave way to each other should not meet again at once.
        const int most = std::min(50'000, 500 << std::min(attempt, 7));
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, most)(random)));
    }
}

void PostgresDatabase::Read(const std::function<void(Transaction&)>& work) {
    Run("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", work, false, true);
}

bool PostgresDatabase::Run(const char* begin, const std::function<void(Transaction&)>& work, bool retry,
                           bool onlyReads) {
    std::unique_ptr<Connection> connection = Take();
    const auto giveBack = [&] {
        if (!connection->Reusable()) {
            try {
                connection->Rollback();
            } catch (const std::exception&) {
                // A connection whose rollback failed is dropped below.
            }
        }
        Give(std::move(connection));
    };
    try {
        connection->Begin(begin);
        work(*connection);
        onlyReads ? connection->CommitWithoutWaiting() : connection->Commit();
    } catch (...) {
        const bool gaveWay = connection->GaveWay();
        giveBack();
        if (retry && gaveWay) return false;
        throw;
    }
    Give(std::move(connection));
    return true;
}

std::string PostgresDatabase::Describe() const { return _description; }

std::unique_ptr<PostgresDatabase::Connection> PostgresDatabase::Take() {
    for (;;) {
        std::unique_ptr<Connection> pooled;
        {
            std::unique_lock lock(_poolMutex);
            _returned.wait(lock, [this] { return !_pool.empty() || _open < Connections; });
            if (_pool.empty()) {
                ++_open;
                break;
            }
            pooled = std::move(_pool.back());
            _pool.pop_back();
        }
        if (pooled->Settle()) return pooled;
        // One that the server dropped meanwhile makes room for a new one.
        pooled.reset();
        const std::lock_guard lock(_poolMutex);
        --_open;
    }
    try {
        return std::make_unique<Connection>(_address, _description);
    } catch (...) {
        const std::lock_guard lock(_poolMutex);
        --_open;
        _returned.notify_one();
        throw;
    }
}

void PostgresDatabase::Give(std::unique_ptr<Connection> connection) {
    const std::lock_guard lock(_poolMutex);
    if (connection->Reusable()) {
        _pool.push_back(std::move(connection));
    } else {
        connection.reset();
        --_open;
    }
    _returned.notify_one();
}

}  // namespace Storage
