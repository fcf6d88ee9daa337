#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/rx/Event.h"
#include "sdk/core/log/Severity.h"

namespace Helvanta::FilteredLogger {

// Somewhere that messages go.
class ILoggerOutput {
public:
    virtual ~ILoggerOutput() = default;
    virtual void Log(std::string_view message, Severity severity, const Object* context) = 0;
};

// Writes to the engine's log.
class EngineConsoleOutput final : public Object, public ILoggerOutput {
    REFLECTED(EngineConsoleOutput);
    void Log(std::string_view message, Severity severity, const Object* context) override;
};

// Writes to standard output.
class ConsoleOutput final : public Object, public ILoggerOutput {
    REFLECTED(ConsoleOutput);
    void Log(std::string_view message, Severity severity, const Object* context) override;
};

// The rule for the messages of one namespace or class, such as "Helvanta.Web".
struct CategoryConfig {
    REFLECTED_RECORD(CategoryConfig);
    static Severity EvaluateSeverityFilter(bool info, bool warning, bool error);

    std::string category;
    Severity logTypeFilter = Severity::All;
    unsigned minimumPriority = 0;
};

// An output and its filter.
class ILoggerOutputConfig {
public:
    virtual ~ILoggerOutputConfig() = default;
    virtual std::vector<CategoryConfig> Categories() const = 0;
    virtual Severity TypeFilter() const = 0;
    // A class that is an ILoggerOutput.
    virtual const ClassType& OutputProviderType() const = 0;
    virtual bool DisableBuiltInOutput() const = 0;
};

// Supplies an output configuration. The logger makes one of every registered class of this kind.
class ILoggerOutputConfigLoader {
public:
    virtual ~ILoggerOutputConfigLoader() = default;
    virtual bool AutogenerateCategories() const = 0;
    // May give null.
    virtual std::shared_ptr<ILoggerOutputConfig> Load() = 0;

    // The old configuration and the new one, which may be the same object.
    Event<std::shared_ptr<ILoggerOutputConfig>, std::shared_ptr<ILoggerOutputConfig>> LoggerOutputConfigChangedFrom;
};

// Everything, to the engine's log: in force until a configuration disables it.
class BuiltInOutputConfig final : public ILoggerOutputConfig {
public:
    std::vector<CategoryConfig> Categories() const override { return {}; }
    Severity TypeFilter() const override { return Severity::All; }
    const ClassType& OutputProviderType() const override { return EngineConsoleOutput::StaticType(); }
    bool DisableBuiltInOutput() const override { return false; }
};

}  // namespace Helvanta::FilteredLogger
