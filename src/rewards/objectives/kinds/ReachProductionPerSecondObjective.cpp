/*
 * Adds up the current output of the lines that make one product and compares the sum with a target
 * rate. Nothing is stored between calls: the check in the header, the progress text and the
 * fraction each compute the rate afresh through Rate, so they follow speed changes without any
 * subscription.
 */
#include "rewards/objectives/kinds/ReachProductionPerSecondObjective.h"

#include "config/dto/MissionDto.h"
#include "economy/line/AssemblyLine.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/reflection/Describe.h"
#include "rewards/objectives/ObjectiveTargets.h"
#include "ui/localization/Localize.h"

DESCRIBE(ReachProductionPerSecondObjective) {
    type.Base<Objective>()
        .Field("_internalKey", &ReachProductionPerSecondObjective::_internalKey)
        .Field("TargetValue", &ReachProductionPerSecondObjective::TargetValue);
}

void ReachProductionPerSecondObjective::LoadRemoteConfig(const std::string& company, const MissionDto& dto) {
    Objective::LoadRemoteConfig(company, dto);
    // The product is looked up per company, so the same dto may be resolved differently under
    // another company; the text is passed along for the error case.
    _internalKey = ObjectiveTargets::ProductOf(company, dto, "Error while loading objective internal key");
    TargetValue = static_cast<float>(dto.TargetValue);
}

float ReachProductionPerSecondObjective::Rate() const {
    float rate = 0;
    // Each line adds its speed times the units it puts out. Lines at speed 0.5 with 4 units and
    // speed 2 with 3 units give 2 + 6 = 8 a second. With no matching line the rate stays 0, which
    // cannot meet a valid target.
    for (const AssemblyLine* line : ObjectiveTargets::LinesOf(_internalKey))
        rate += line->AssemblySpeed.Value() * static_cast<float>(line->OutputUnits());
    return rate;
}

std::string ReachProductionPerSecondObjective::ProgressToDisplay() const {
    return NumberFormat::Format(Rate()) + " / " + NumberFormat::Format(TargetValue);
}

float ReachProductionPerSecondObjective::Progress() const { return Fraction(Rate(), TargetValue); }

std::optional<MissionIcon> ReachProductionPerSecondObjective::GetMissionIcon() const {
    return MissionIcon{ObjectiveTargets::ProductIcon(_internalKey)};
}

std::string ReachProductionPerSecondObjective::ProductionTypeString() const { return Enum::Name(_internalKey); }

std::string ReachProductionPerSecondObjective::BuildLabel(Wording wording) const {
    return Localize::Text(TextKey("objective_reachProduction", wording),
                          {{"PRODUCTION", NumberFormat::Format(TargetValue)}});
}
