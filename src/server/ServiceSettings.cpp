#include "server/ServiceSettings.h"

#include <fmt/format.h>

#include <fstream>

namespace {

// An optional file that is missing reads as no settings; the shipped one must be there.
nlohmann::json ReadObject(const std::filesystem::path& file, bool required) {
    std::ifstream stream(file);
    if (!stream && required)
        throw std::runtime_error(fmt::format(
            "The service's settings {} cannot be read: --content names the game's content folder", file.string()));
    if (!stream) return nlohmann::json::object();
    nlohmann::json values = nlohmann::json::parse(stream, nullptr, false);
    if (!values.is_object()) throw std::runtime_error(fmt::format("{} holds no JSON object", file.string()));
    return values;
}

}  // namespace

ServiceSettings::ServiceSettings(const std::filesystem::path& content, const std::filesystem::path& dataFolder)
    : _values(ReadObject(content / "server/service.json", true)), _content(content) {
    // Object by object, member by member: an operator's `{"limits": {"storage": {...}}}` changes those bounds and
    // keeps every other shipped one. Any other value (a text, a number, a list) replaces the shipped one whole.
    if (!dataFolder.empty()) _values.update(ReadObject(dataFolder / "settings.json", false), true);
}

std::string ServiceSettings::Text(const std::string& key) const {
    const auto found = _values.find(key);
    if (found == _values.end() || !found->is_string())
        throw std::runtime_error(fmt::format("The service's setting \"{}\" is missing", key));
    return found->get<std::string>();
}

const nlohmann::json& ServiceSettings::Object(const std::string& key) const {
    const auto found = _values.find(key);
    if (found == _values.end() || !found->is_object())
        throw std::runtime_error(fmt::format("The service's setting \"{}\" is missing", key));
    return *found;
}

nlohmann::json ServiceSettings::ObjectOrEmpty(const std::string& key) const {
    return _values.contains(key) ? Object(key) : nlohmann::json::object();
}
