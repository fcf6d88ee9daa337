/*
 * Describes the settings about objectives and makes blank ones by class name. The list in the
 * settings decides which names are allowed, and the type registry does the making.
 */
#include "rewards/objectives/ObjectivesConfig.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "rewards/objectives/Objective.h"

DESCRIBE(ObjectivesConfig) {
    type.Base<ASetting>()
        .Field("ObjectiveTemplates", &ObjectivesConfig::ObjectiveTemplates)
        .Field("UseShortElementLocalizations", &ObjectivesConfig::UseShortElementLocalizations)
        .Field("CraneLocalizationKey", &ObjectivesConfig::CraneLocalizationKey)
        .Field("TrainLocalizationKey", &ObjectivesConfig::TrainLocalizationKey);
}

ObjectivePtr ObjectivesConfig::CreateObjective(std::string_view className) const {
    // The list is checked first, so an unlisted name gives null and never reaches the registry.
    if (std::ranges::find(ObjectiveTemplates, className) == ObjectiveTemplates.end()) return nullptr;
    return TypeRegistry::Current().Require(className, typeid(Objective)).CreateAs<Objective>();
}
