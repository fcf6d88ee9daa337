/*
 * Turns the SDK's stored log settings into a configuration for the logger. The loader fetches the
 * node, keeps it and passes on its updates, and the logger then replaces its entry. The service
 * has the logger ask its loaders again whenever it is initialized.
 */
#include "sdk/core/log/LoggerConfigurator.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/config/ConfigTools.h"
#include "sdk/core/info/BuildInfo.h"
#include "sdk/core/log/Logger.h"
#include "sdk/core/system/ReflectionUtility.h"

namespace Helvanta::FilteredLoggerConfigurator {

using namespace FilteredLogger;

DESCRIBE(BuildFilterSettings) {
    type.Field("outputType", &BuildFilterSettings::outputType)
        .Field("typeFilter", &BuildFilterSettings::typeFilter)
        .Field("autogenerateCategories", &BuildFilterSettings::autogenerateCategories);
}
DESCRIBE(CategoryGroup) { type.Field("name", &CategoryGroup::name).Field("categories", &CategoryGroup::categories); }
DESCRIBE(LoggerConfiguratorConfigNode) {
    using Node = LoggerConfiguratorConfigNode;
    type.Field("releaseBuildFilterSettings", &Node::releaseBuildFilterSettings)
        .Field("devBuildFilterSettings", &Node::devBuildFilterSettings)
        .Field("predefinedCategories", &Node::predefinedCategories)
        .Field("customCategories", &Node::customCategories)
        .Field("groupedCategories", &Node::groupedCategories);
}
DESCRIBE(LoggerConfiguratorOutputLoader) {}
DESCRIBE(LoggerConfiguratorService) {}

const BuildFilterSettings& LoggerConfiguratorConfigNode::CurrentBuildFilterSettings() const {
    return BuildInfo::IsDevelopmentBuild ? devBuildFilterSettings : releaseBuildFilterSettings;
}

// The order settles duplicates: the logger keeps the first rule of a category, so a predefined one
// wins over a custom one, and a custom one over a grouped one.
std::vector<CategoryConfig> LoggerConfiguratorConfigNode::Categories() const {
    std::vector<CategoryConfig> all = predefinedCategories.categories;
    std::ranges::copy(customCategories, std::back_inserter(all));
    for (const CategoryGroup& group : groupedCategories) std::ranges::copy(group.categories, std::back_inserter(all));
    return all;
}

const ClassType& LoggerConfiguratorConfigNode::OutputProviderType() const {
    // A misspelt name must not silence the log that would report it.
    const ClassType* type =
        Utility::ReflectionUtility::GetTypeIncludingFormerNames(CurrentBuildFilterSettings().outputType);
    return type && type->Is<ILoggerOutput>() ? *type : EngineConsoleOutput::StaticType();
}

// False until Load has set the node.
bool LoggerConfiguratorOutputLoader::AutogenerateCategories() const {
    return _node && _node->CurrentBuildFilterSettings().autogenerateCategories;
}

std::shared_ptr<ILoggerOutputConfig> LoggerConfiguratorOutputLoader::Load() {
    _node = ConfigTools::LoadConfig()->GetConfigNode<LoggerConfiguratorConfigNode>();
    // One node stands for both old and new. Announcing it is still needed, because the logger
    // holds an output and sorted categories made from the earlier values and rebuilds them when
    // the configuration is replaced.
    _updated = _node->UpdatedExternally.Subscribe([this] { LoggerOutputConfigChangedFrom(_node, _node); });
    return _node;
}

std::shared_ptr<ILoggerOutputConfig> LoggerConfiguratorService::LoggerOutputConfig() const {
    return ConfigTools::LoadConfig()->GetConfigNode<LoggerConfiguratorConfigNode>();
}

void LoggerConfiguratorService::OnInitialize(std::function<void(bool)> callback) {
    // After a restart of the core, the logger still holds a node of the previous configuration.
    Logger::Current().ReloadConfigs();
    // Answers at once, as the reload above is complete when it returns.
    callback(true);
}

}  // namespace Helvanta::FilteredLoggerConfigurator
