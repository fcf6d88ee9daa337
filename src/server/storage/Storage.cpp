/*
 * Chooses the database behind an address and reads single values out of query results. Open takes
 * SQLite for an empty address and asks IsServerAddress before it takes PostgreSQL; AsInteger and
 * AsText turn a Value, such as one from QueryValue, into a plain type or throw.
 */
#include "server/storage/Storage.h"

#include <stdexcept>

#include "server/storage/PostgresDatabase.h"
#include "server/storage/SqliteDatabase.h"

namespace Storage {

// Runs the whole query and keeps one value; a null there returns as a Value holding nullptr, not
// as nullopt.
std::optional<Value> Transaction::QueryValue(std::string_view sql, const std::vector<Value>& values) {
    std::vector<Row> rows = Query(sql, values);
    if (rows.empty() || rows.front().empty()) return std::nullopt;
    return std::move(rows.front().front());
}

bool IsServerAddress(std::string_view address) {
    return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

std::unique_ptr<Database> Open(std::string_view address, const std::filesystem::path& dataFolder) {
    if (address.empty()) return std::make_unique<SqliteDatabase>(dataFolder / "service.db");
    if (IsServerAddress(address)) return std::make_unique<PostgresDatabase>(std::string(address));
    throw std::invalid_argument("The database is a postgresql:// address, or none for the data folder's service.db");
}

std::int64_t AsInteger(const Value& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
    // Cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (const auto* real = std::get_if<double>(&value)) return static_cast<std::int64_t>(*real);
    throw std::runtime_error("The stored value is no number");
}

std::string AsText(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* bytes = std::get_if<Bytes>(&value)) return bytes->data;
    // A null reads as empty text here, while AsInteger throws for it.
    if (std::holds_alternative<std::nullptr_t>(value)) return {};
    throw std::runtime_error("The stored value is no text");
}

}  // namespace Storage
