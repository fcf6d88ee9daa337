/*
 * Gathers the texts of named parts and turns them to and from one JSON object. Add fills the list,
 * with an earlier SavedParts as its fallback, and ToText writes it out; FromText reads such an
 * object back for Find to search.
 */
#include "analytics/SavedParts.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "analytics/StoredJson.h"
#include "framework/log/BridgeLog.h"

namespace Analytics {

SavedParts SavedParts::FromText(std::string_view text) {
    SavedParts saved;
    const StoredJson::Json object = StoredJson::ParseObject(text);
    for (const auto& [name, value] : object.items())
        if (value.is_string()) saved._parts.emplace_back(name, value.get<std::string>());
    return saved;
}

bool SavedParts::Add(std::string_view name, const std::function<std::string()>& serialize, const SavedParts& last) {
    std::string text;
    try {
        text = serialize();
    } catch (const std::exception& error) {
        BridgeLog::LogError(
            fmt::format("Analytics: {} could not be saved ({}); it keeps its last text.", name, error.what()),
            LogMessageType::ANALYTICS);
        // Find gives null when the last save had nothing either; the text then stays empty and Add
        // reports false.
        if (const std::string* kept = last.Find(name)) text = *kept;
    }
    // Returns before the search below, so an empty text does not erase an entry of that name
    // already held.
    if (text.empty()) return false;
    for (auto& [key, held] : _parts)
        if (key == name) return (held = std::move(text), true);
    _parts.emplace_back(std::string(name), std::move(text));
    return true;
}

const std::string* SavedParts::Find(std::string_view name) const {
    for (const auto& [key, text] : _parts)
        if (key == name && !text.empty()) return &text;
    return nullptr;
}

std::string SavedParts::ToText() const {
    StoredJson::Json object = StoredJson::Json::object();
    for (const auto& [key, text] : _parts) object[key] = text;
    return object.dump();
}

}  // namespace Analytics
