#include "server/ServiceSettings.h"

#include <fmt/format.h>

#include <fstream>

namespace {

nlohmann::json ReadObject(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) return nlohmann::json::object();
    nlohmann::json values = nlohmann::json::parse(stream, nullptr, false);
    if (!values.is_object()) throw std::runtime_error(fmt::format("{} holds no JSON object", file.string()));
    return values;
}

}  // namespace

ServiceSettings::ServiceSettings(const std::filesystem::path& content, const std::filesystem::path& dataFolder)
    : _values(ReadObject(content / "server/service.json")), _content(content) {
    if (!dataFolder.empty()) _values.update(ReadObject(dataFolder / "settings.json"));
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
