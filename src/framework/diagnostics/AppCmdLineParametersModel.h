#pragma once

#include <map>
#include <span>
#include <string>

// The "-name value" pairs that the game was started with.
class AppCmdLineParametersModel {
public:
    void SetParameterValue(const std::string& name, std::string value) {
        _parameterDictionary[name] = std::move(value);
    }
    // Empty when the parameter is absent or has no value.
    std::string GetParameterValue(const std::string& name) const;
    bool HasParameter(const std::string& name) const { return _parameterDictionary.contains(name); }

private:
    std::map<std::string, std::string> _parameterDictionary;
};

namespace ArgumentUtils {
// Reads this process's own command line.
void Parse(AppCmdLineParametersModel& model);
// "-level 5 -debug" stores level as "5" and debug as ""; words that follow no name are ignored.
void ParseAndFillArguments(std::span<const std::string> arguments, AppCmdLineParametersModel& model);
}  // namespace ArgumentUtils
