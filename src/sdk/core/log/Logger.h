#pragma once

#include <list>
#include <optional>

#include "sdk/core/log/Log.h"
#include "sdk/core/log/LoggerOutput.h"

namespace Helvanta::FilteredLogger {

// What stands behind Log: the outputs in order, each with its filter. Main thread only.
class Logger {
public:
    Logger();

    // The engine's logger, with the configurations of all loaders. While those load, it writes to the built-in output.
    static Logger& Current();
    // Null where there is no engine to hold one.
    static Logger* IfAvailable();

    void AddConfig(std::shared_ptr<ILoggerOutputConfig> config);
    void RemoveConfig(const ILoggerOutputConfig& config);
    // Asks every loader again, for when the SDK's configuration has been loaded afresh.
    void ReloadConfigs();
    // The first configuration that disables the built-in output, or else the built-in one.
    const ILoggerOutputConfig& DefaultConfig() const;

    // While this is off, messages have no category and only the severity filters apply.
    bool AutogenerateCategories() const { return _autogenerateCategories; }
    void SetAutogenerateCategories(bool on) { _autogenerateCategories = on; }

    void Write(Severity severity, LogOptions options, const Log::Message& message) const;
    bool CanDisplayLog(const ILoggerOutputConfig& config, Severity severity, unsigned priority = 0,
                       std::source_location caller = std::source_location::current()) const;

private:
    struct OutputConfiguration {
        std::shared_ptr<ILoggerOutputConfig> config;
        std::shared_ptr<ILoggerOutput> output;
        // The most specific first.
        std::vector<CategoryConfig> sortedCategories;
    };
    struct Loader {
        std::shared_ptr<ILoggerOutputConfigLoader> loader;
        std::shared_ptr<ILoggerOutputConfig> config;
        Subscription changed;
    };

    void CreateLoaders();
    void ReplaceConfig(Loader& loader, std::shared_ptr<ILoggerOutputConfig> config);
    const OutputConfiguration* Find(const ILoggerOutputConfig& config) const;
    bool Shows(const OutputConfiguration& output, Severity severity, unsigned priority,
               const std::source_location& caller, std::optional<std::string>& scope) const;

    std::shared_ptr<ILoggerOutputConfig> _builtIn = std::make_shared<BuiltInOutputConfig>();
    std::vector<OutputConfiguration> _outputs;
    std::list<Loader> _loaders;
    bool _hasLoaders = false;
    bool _autogenerateCategories = false;
};

}  // namespace Helvanta::FilteredLogger
