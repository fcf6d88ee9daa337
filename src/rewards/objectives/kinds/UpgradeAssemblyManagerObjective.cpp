/*
 * Follows the level of one manager, identified by an element and a bonus type, and completes when
 * it reaches the target. Upgrades arrive through a global event that covers all managers, so
 * CheckForCompletion filters by id before it stores the level for the progress display.
 * InitializeInternal also passes in the level the manager already has.
 */
#include "rewards/objectives/kinds/UpgradeAssemblyManagerObjective.h"

#include <fmt/format.h>

#include "config/IconsSettings.h"
#include "config/dto/MissionDto.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/managers/ManagerUpgradeCommand.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "rewards/objectives/ObjectiveTargets.h"
#include "ui/localization/Localize.h"

DESCRIBE(UpgradeAssemblyManagerObjective) {
    type.Base<Objective>()
        .Field("_targetId", &UpgradeAssemblyManagerObjective::_targetId)
        .Field("_targetLevel", &UpgradeAssemblyManagerObjective::_targetLevel);
}

void UpgradeAssemblyManagerObjective::LoadRemoteConfig(const std::string& company, const MissionDto& dto) {
    Objective::LoadRemoteConfig(company, dto);
    // The id needs a bonus type as well as an element: a line's manager is the one for production
    // boost, and for any other kind of element it is the one for capacity. The scope comes from
    // the dto.
    _targetId = {ObjectiveTargets::ElementOf(company, dto, dto.Scope), dto.ElementType == AssemblyType::Line
                                                                           ? ManagerBonusType::ProductionBoost
                                                                           : ManagerBonusType::Capacity};
    _targetLevel = ObjectiveTargets::WholeTarget(dto.TargetValue);
}

void UpgradeAssemblyManagerObjective::InitializeInternal() {
    // Listening does not depend on a company, so later upgrades are heard even if none is present
    // now. The callback captures this, so the listener must not outlive the objective.
    _disposables += EventsManager::AddListener<ManagerUpgradeGameEvent>(
        [this](const ManagerUpgradeGameEvent& event) { CheckForCompletion(event.ID, event.NewLevel); });
    const AssemblyCompany* company = ObjectiveTargets::Company();
    // Without a company, or when it has no config for this id, the lookup gives null and the
    // stored level is left unchanged.
    if (const ManagerConfig* manager = company ? company->GetConfigById(_targetId) : nullptr)
        CheckForCompletion(_targetId, manager->Level);
}

void UpgradeAssemblyManagerObjective::CheckForCompletion(const ManagerId& managerId, int level) {
    // Another manager's upgrade must not touch _currentLevel, or the progress would show the wrong
    // manager's level.
    if (managerId != _targetId) return;
    _currentLevel = level;
    // With a target of 3, an upgrade to 2 only moves the progress to "2 / 3"; the one to 3
    // completes.
    CompleteIf(level >= _targetLevel);
}

std::string UpgradeAssemblyManagerObjective::ProgressToDisplay() const {
    return fmt::format("{} / {}", _currentLevel, _targetLevel);
}

float UpgradeAssemblyManagerObjective::Progress() const { return Fraction(_currentLevel, _targetLevel); }

std::optional<MissionIcon> UpgradeAssemblyManagerObjective::GetMissionIcon() const {
    const IconsSettings& icons = ObjectiveTargets::Icons();
    return MissionIcon{icons.GetManagerMissionIcon(), icons.GetUpgradeMissionIcon()};
}

std::string UpgradeAssemblyManagerObjective::BuildLabel(Wording wording) const {
    return Localize::Text(TextKey("objective_upgradeManager", wording),
                          {{"ELEMENTX", _targetId.GetLocalizedDesc()}, {"TARGET", std::to_string(_targetLevel)}});
}
