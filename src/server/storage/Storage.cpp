#include "server/storage/Storage.h"

#include <stdexcept>

namespace Storage {

std::optional<Value> Transaction::QueryValue(std::string_view sql, const std::vector<Value>& values) {
    std::vector<Row> rows = Query(sql, values);
    if (rows.empty() || rows.front().empty()) return std::nullopt;
    return std::move(rows.front().front());
}

std::int64_t AsInteger(const Value& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
    if (const auto* real = std::get_if<double>(&value)) return static_cast<std::int64_t>(*real);
    throw std::runtime_error("The stored value is no number");
}

std::string AsText(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (std::holds_alternative<std::nullptr_t>(value)) return {};
    throw std::runtime_error("The stored value is no text");
}

}  // namespace Storage
