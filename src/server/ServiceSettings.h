#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

// The service's settings: those that ship with the content (server/service.json), under those of its data folder
// (settings.json), which win key by key. Secrets shared with the game's clients live here, never in the code.
class ServiceSettings {
public:
    ServiceSettings() = default;
    ServiceSettings(const std::filesystem::path& content, const std::filesystem::path& dataFolder);
    explicit ServiceSettings(nlohmann::json values) : _values(std::move(values)) {}

    // Throws std::runtime_error naming the key when it is missing or no text.
    std::string Text(const std::string& key) const;
    // Throws std::runtime_error naming the key when it is missing or no object. A data folder's object is merged into
    // the shipped one member by member, at every depth.
    const nlohmann::json& Object(const std::string& key) const;
    // The same, or an empty object when the key is missing.
    nlohmann::json ObjectOrEmpty(const std::string& key) const;
    // Whether either file gives the key.
    bool Has(const std::string& key) const { return _values.contains(key); }
    // The folder that the service's documents are served from.
    const std::filesystem::path& Content() const { return _content; }

private:
    nlohmann::json _values = nlohmann::json::object();
    std::filesystem::path _content;
};
