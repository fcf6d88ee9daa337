/*
 * Reads the words that the process was started with and stores them in the model as names and
 * values. Parse splits the list at its null characters, and ParseAndFillArguments remembers the
 * last name until a value follows.
 */
#include "framework/diagnostics/AppCmdLineParametersModel.h"

#include <fstream>
#include <utility>
#include <vector>

#include "framework/log/BridgeLog.h"

std::string AppCmdLineParametersModel::GetParameterValue(const std::string& name) const {
    const auto found = _parameterDictionary.find(name);
    return found == _parameterDictionary.end() ? std::string() : found->second;
}

void ArgumentUtils::Parse(AppCmdLineParametersModel& model) {
    std::ifstream commandLine("/proc/self/cmdline");
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(commandLine, argument, '\0');) arguments.push_back(argument);
    ParseAndFillArguments(arguments, model);
}

void ArgumentUtils::ParseAndFillArguments(std::span<const std::string> arguments, AppCmdLineParametersModel& model) {
    std::string pendingName;
    for (const std::string& argument : arguments) {
        BridgeLog::Log("Command Line Argumet: " + argument, LogMessageType::INPUT);
        // A leading dash always makes a name, so "-offset -5" stores both "offset" and "5" with
        // empty values.
        if (argument.starts_with('-')) {
            pendingName = argument.substr(1);
            model.SetParameterValue(pendingName, "");
        } else if (!pendingName.empty()) {
            // Clearing the name lets it take one value only: "-level 5 6" stores "5" and drops
            // "6".
            model.SetParameterValue(std::exchange(pendingName, ""), argument);
        }
    }
}
