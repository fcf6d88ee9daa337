#include "engine/core/Json.h"

#include <nlohmann/json.hpp>

#include "engine/core/reflection/Type.h"

namespace {

constexpr int MaximumDepth = 128;

// Parsing does not recurse, but copying, writing and mapping a value do.
bool IsDeeperThan(const Json& value, int depth) {
    if (!value.is_structured()) return false;
    return depth == 0 ||
           std::any_of(value.begin(), value.end(), [&](const Json& inner) { return IsDeeperThan(inner, depth - 1); });
}

}  // namespace

Json ParseJson(std::string_view text) {
    try {
        Json value = Json::parse(text, nullptr, true, true);
        if (IsDeeperThan(value, MaximumDepth)) throw DataError("JSON is nested too deeply");
        return value;
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();
        throw DataError(std::string(message.substr(message.find("] ") + 2)));
    }
}
