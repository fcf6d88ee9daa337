/*
 * Follows the level of one assembly element and completes when it reaches the target.
 * InitializeInternal subscribes to the element's upgrades and then feeds its present level through
 * the same path, so earlier upgrades count. CheckForCompletion(int) stores the level, and the
 * progress text and fraction read that stored copy instead of the element.
 */
#include "rewards/objectives/kinds/UpgradeAssemblyElementObjective.h"

#include <fmt/format.h>

#include "config/IconsSettings.h"
#include "config/dto/MissionDto.h"
#include "economy/elements/AssemblyElement.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"
#include "rewards/objectives/ObjectiveTargets.h"
#include "rewards/objectives/ObjectivesConfig.h"
#include "ui/localization/Localize.h"

DESCRIBE(UpgradeAssemblyElementObjective) {
    type.Base<Objective>()
        .Field("_targetId", &UpgradeAssemblyElementObjective::_targetId)
        .Field("_targetLevel", &UpgradeAssemblyElementObjective::_targetLevel);
}

void UpgradeAssemblyElementObjective::LoadRemoteConfig(const std::string& company, const MissionDto& dto) {
    Objective::LoadRemoteConfig(company, dto);
    _targetId = ObjectiveTargets::ElementOf(company, dto, ManagerScope::Assembly);
    _targetLevel = ObjectiveTargets::WholeTarget(dto.TargetValue);
}

void UpgradeAssemblyElementObjective::InitializeInternal() {
    // Elements belong to a company, so without one there is no subscription and the stored level
    // stays as it was.
    if (!ObjectiveTargets::Company()) return;
    AssemblyElement& element = ObjectiveTargets::Element(_targetId);
    // The callback captures this, so the subscription must not outlive the objective; _disposables
    // holds on to it.
    _disposables += element.AssemblyElementUpgraded().Subscribe([this](int level) { CheckForCompletion(level); });
    // The subscription reports only upgrades to come. An element already at level 5 with a target
    // of 3 completes here, without waiting for another upgrade.
    CheckForCompletion(element.Level().Value());
}

void UpgradeAssemblyElementObjective::CheckForCompletion(int level) {
    // Stored before completion is decided, so whatever reacts to the completion already reads the
    // new level.
    _currentLevel = level;
    CompleteIf(level >= _targetLevel);
}

std::string UpgradeAssemblyElementObjective::ProgressToDisplay() const {
    return fmt::format("{} / {}", _currentLevel, _targetLevel);
}

float UpgradeAssemblyElementObjective::Progress() const { return Fraction(_currentLevel, _targetLevel); }

std::optional<MissionIcon> UpgradeAssemblyElementObjective::GetMissionIcon() const {
    return MissionIcon{ObjectiveTargets::ElementIcon(_targetId), ObjectiveTargets::Icons().GetUpgradeMissionIcon()};
}

std::string UpgradeAssemblyElementObjective::ProductionTypeString() const {
    return ObjectiveTargets::ProductionTypeString(_targetId);
}

std::string UpgradeAssemblyElementObjective::BuildLabel(Wording wording) const {
    // Level 1 is worded as building the element, and any other target as upgrading it. Both texts
    // are given the same three placeholders.
    const char* key = _targetLevel == 1 ? "objective_buildProductionType" : "objective_upgradeAssembly";
    return Localize::Text(TextKey(key, wording),
                          {{"ELEMENTX", ElementName()},
                           {"TARGET", std::to_string(_targetLevel)},
                           {"FACTORY", ObjectiveTargets::FactoryName(_targetId.company, _targetId.factoryIndex)}});
}

std::string UpgradeAssemblyElementObjective::ElementName() const {
    const auto config = GameSettings::GetSetting<ObjectivesConfig>();
    // Short names exist only for cranes and trains; a line keeps its full description even when
    // the setting is on. Past this test, whatever is not a crane gets the train's text.
    if (!config->UseShortElementLocalizations || _targetId.IsAssemblyLineType()) return _targetId.GetLocalizedDesc();
    return Localize::Text(_targetId.assemblyType == AssemblyType::Crane ? config->CraneLocalizationKey
                                                                        : config->TrainLocalizationKey);
}
