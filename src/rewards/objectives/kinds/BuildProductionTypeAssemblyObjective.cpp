/*
 * Completes once any line that makes the wanted product is unlocked. On initializing, it
 * subscribes to the lock status of every such line and then checks those already open. Progress is
 * all or nothing, and the icon and label are derived from the product.
 */
#include "rewards/objectives/kinds/BuildProductionTypeAssemblyObjective.h"

#include <algorithm>

#include "config/dto/MissionDto.h"
#include "economy/line/AssemblyLine.h"
#include "engine/core/reflection/Describe.h"
#include "rewards/objectives/ObjectiveTargets.h"
#include "ui/localization/Localize.h"

DESCRIBE(BuildProductionTypeAssemblyObjective) {
    type.Base<Objective>().Field("_productionType", &BuildProductionTypeAssemblyObjective::_productionType);
}

void BuildProductionTypeAssemblyObjective::LoadRemoteConfig(const std::string& company, const MissionDto& dto) {
    Objective::LoadRemoteConfig(company, dto);
    // A product that cannot be found is logged after this text.
    _productionType = ObjectiveTargets::ProductOf(company, dto, "Error while loading objective production type key");
}

void BuildProductionTypeAssemblyObjective::InitializeInternal() {
    const std::vector<AssemblyLine*> lines = ObjectiveTargets::LinesOf(_productionType);
    // The handlers use this objective, so the subscriptions are kept in _disposables to end them
    // with it.
    for (AssemblyLine* line : lines)
        _disposables += line->AssemblyLineLockStatusChanged.Subscribe([this, line] { CompleteIf(line->Unlocked()); });
    // A line that was unlocked earlier may never announce it again, so the present state is
    // checked too.
    CompleteIf(std::ranges::any_of(lines, &AssemblyLine::Unlocked));
}

std::string BuildProductionTypeAssemblyObjective::ProgressToDisplay() const {
    return IsCompleted() ? "1 / 1" : "0 / 1";
}

std::optional<MissionIcon> BuildProductionTypeAssemblyObjective::GetMissionIcon() const {
    return MissionIcon{ObjectiveTargets::ProductIcon(_productionType)};
}

std::string BuildProductionTypeAssemblyObjective::ProductionTypeString() const { return Enum::Name(_productionType); }

std::string BuildProductionTypeAssemblyObjective::BuildLabel(Wording wording) const {
    return Localize::Text(TextKey("objective_buildProductionType", wording),
                          {{"ELEMENTX", ObjectiveTargets::ProductName(_productionType)}, {"FACTORY", FactoryName()}});
}

std::string BuildProductionTypeAssemblyObjective::FactoryName() const {
    const std::vector<AssemblyLine*> lines = ObjectiveTargets::LinesOf(_productionType);
    // Without a line for the product there is no factory to name, and the label gets an empty one.
    if (lines.empty()) return {};
    // If several lines make the product, the first one names the factory.
    const AssemblyElementId& id = lines.front()->ManageableID();
    return ObjectiveTargets::FactoryName(id.company, id.factoryIndex);
}
