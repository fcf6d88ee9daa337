/*
 * Keeps the log settings for release and development builds, with the category rules, in one
 * configuration node that is itself what the logger reads. The loader hands that node to the
 * logger, and the service gives other code access to the configuration and triggers a reload when
 * it starts.
 */
#pragma once

#include "sdk/core/config/ConfigNode.h"
#include "sdk/core/log/LoggerOutput.h"
#include "sdk/core/services/CoreService.h"

// The log's output as the SDK's configuration sets it. It takes the place of the built-in one.
namespace Helvanta::FilteredLoggerConfigurator {

struct BuildFilterSettings {
    REFLECTED_RECORD(BuildFilterSettings);

    Severity typeFilter = Severity::All;
    bool autogenerateCategories = true;
    // Full name of a class that is an ILoggerOutput; for other names OutputProviderType falls back
    // to EngineConsoleOutput.
    std::string outputType = "Helvanta.FilteredLogger.EngineConsoleOutput";
};

struct CategoryGroup {
    REFLECTED_RECORD(CategoryGroup);

    std::string name = "New Group";
    std::vector<FilteredLogger::CategoryConfig> categories;
};

struct LoggerConfiguratorConfigNode : ConfigNode, FilteredLogger::ILoggerOutputConfig {
    REFLECTED(LoggerConfiguratorConfigNode);

    const BuildFilterSettings& CurrentBuildFilterSettings() const;

    std::vector<FilteredLogger::CategoryConfig> Categories() const override;
    // Read afresh whenever the logger checks a message, unlike Categories, which it copies when
    // the configuration is added.
    Severity TypeFilter() const override { return CurrentBuildFilterSettings().typeFilter; }
    const ClassType& OutputProviderType() const override;
    bool DisableBuiltInOutput() const override { return true; }

    // Warning | Error is 6, so Info is dropped, and false means that category rules are not asked
    // for. outputType keeps its default.
    BuildFilterSettings releaseBuildFilterSettings{Severity::Warning | Severity::Error, false};
    BuildFilterSettings devBuildFilterSettings;
    CategoryGroup predefinedCategories{"Predefined Categories"};
    std::vector<FilteredLogger::CategoryConfig> customCategories;
    std::vector<CategoryGroup> groupedCategories;
};

class LoggerConfiguratorOutputLoader final : public Object, public FilteredLogger::ILoggerOutputConfigLoader {
    REFLECTED(LoggerConfiguratorOutputLoader);

    bool AutogenerateCategories() const override;
    std::shared_ptr<FilteredLogger::ILoggerOutputConfig> Load() override;

private:
    // Null until Load; AutogenerateCategories answers from it.
    std::shared_ptr<LoggerConfiguratorConfigNode> _node;
    Subscription _updated;
};

class ILoggerConfiguratorService : public virtual ICoreService {
public:
    virtual std::shared_ptr<FilteredLogger::ILoggerOutputConfig> LoggerOutputConfig() const = 0;
};

class LoggerConfiguratorService final : public AsyncCoreService, public ILoggerConfiguratorService {
    REFLECTED(LoggerConfiguratorService);

    std::shared_ptr<FilteredLogger::ILoggerOutputConfig> LoggerOutputConfig() const override;

private:
    void OnInitialize(std::function<void(bool)> callback) override;
    // Leaves the logger's entry in place, so messages are still filtered by the node it holds.
    void OnDeinitialize(std::function<void()> callback) override { callback(); }
};

}  // namespace Helvanta::FilteredLoggerConfigurator
