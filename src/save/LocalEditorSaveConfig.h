#pragma once

#include <string>

// Developers' switches by name. They stay on this machine and are no part of any save: not indexed, reset or exported.
class LocalEditorSaveConfig {
public:
    void SetBool(const std::string& key, bool value) { SetInt(key, value); }
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);

    bool GetBool(const std::string& key, bool defaultValue = false) const { return GetInt(key, defaultValue) != 0; }
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
};
