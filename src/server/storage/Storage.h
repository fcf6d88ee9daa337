#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What the service keeps: one small interface over a SQL database, so that the endpoints never know which one it is.
// Statements use the portable subset of SQL, with `?` for each bound value in order.
namespace Storage {

using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using Row = std::vector<Value>;

// One transaction. Its statements see each other's changes; nothing of it is seen from outside before it commits.
class Transaction {
public:
    virtual ~Transaction() = default;
    virtual void Execute(std::string_view sql, const std::vector<Value>& values = {}) = 0;
    virtual std::vector<Row> Query(std::string_view sql, const std::vector<Value>& values = {}) = 0;
    // The first column of the first row, if there is one.
    std::optional<Value> QueryValue(std::string_view sql, const std::vector<Value>& values = {});
};

class Database {
public:
    virtual ~Database() = default;
    // Runs the work in one transaction that commits when it returns and leaves nothing behind when it throws. Safe from
    // any thread; writing transactions take turns.
    virtual void Write(const std::function<void(Transaction&)>& work) = 0;
    virtual void Read(const std::function<void(Transaction&)>& work) = 0;
};

std::int64_t AsInteger(const Value& value);
std::string AsText(const Value& value);

}  // namespace Storage
