/*
 * Compares the company's booster multiplier with boostToReach and writes the answer anew at each
 * check, so completion can be withdrawn as well as granted. Settling or skipping freezes the
 * result. The skip flag travels in the additional data, because the freeze has to hold after a
 * load too.
 */
#include "rewards/objectives/kinds/ReachProductionBoostObjective.h"

#include <fmt/format.h>

#include "config/IconsSettings.h"
#include "config/dto/MissionDto.h"
#include "economy/boosters/Booster.h"
#include "economy/company/AssemblyCompany.h"
#include "rewards/objectives/ObjectiveTargets.h"
#include "save/SavedJson.h"
#include "ui/localization/Localize.h"
#include "windows/store/StoreCommands.h"

DESCRIBE(ReachProductionBoostObjective) {
    type.Base<Objective>().Field("boostToReach", &ReachProductionBoostObjective::boostToReach);
}

void ReachProductionBoostObjective::LoadRemoteConfig(const std::string& company, const MissionDto& dto) {
    Objective::LoadRemoteConfig(company, dto);
    boostToReach = ObjectiveTargets::WholeTarget(dto.TargetValue);
}

// A subscriber has any boost that is asked for.
int ReachProductionBoostObjective::Multiplier() const {
    if (ObjectiveTargets::IsAnySubscriptionActive()) return boostToReach;
    const AssemblyCompany* company = ObjectiveTargets::Company();
    return company ? company->GetBooster().Multiplier() : 1;
}

bool ReachProductionBoostObjective::CheckForCompletion() {
    if (IsSettled() || _skipped) return IsCompleted();
    // Without a company, Multiplier could fall back to 1 and clear a completion already reached;
    // returning here leaves the stored state alone.
    if (!ObjectiveTargets::Company()) return false;
    // SetCompleted also takes false: with a target of 2, a multiplier of 2 completes and a later
    // drop to 1 undoes it. For a subscriber Multiplier returns boostToReach itself, so the
    // comparison holds whatever the target.
    SetCompleted(Multiplier() >= boostToReach);
    return IsCompleted();
}

void ReachProductionBoostObjective::Skip() {
    // Set before the base call, so that a check made during it would already find the result
    // frozen. Without the flag the next check would judge a skipped objective by the booster
    // again.
    _skipped = true;
    Objective::Skip();
}

std::string ReachProductionBoostObjective::SerializeAdditionalData() const {
    // An objective that was not skipped contributes an empty string instead of a written false.
    return _skipped ? SavedJson::Write(_skipped) : std::string();
}

void ReachProductionBoostObjective::DeserializeAdditionalData(const std::string& jsonData) {
    SavedJson::ReadIfAny(jsonData, _skipped);
}

std::string ReachProductionBoostObjective::ProgressToDisplay() const {
    return fmt::format("{}/{}", Multiplier(), boostToReach);
}

float ReachProductionBoostObjective::Progress() const { return Fraction(Multiplier(), boostToReach); }

std::optional<MissionIcon> ReachProductionBoostObjective::GetMissionIcon() const {
    const IconsSettings& icons = ObjectiveTargets::Icons();
    return MissionIcon{icons.GetGlobalManagerIcon(), icons.GetUpgradeMissionIcon()};
}

std::unique_ptr<IGoTo> ReachProductionBoostObjective::GoTo() const {
    return std::make_unique<GoToProductionBoost>(ObjectiveTargets::Company(), true);
}

std::string ReachProductionBoostObjective::BuildLabel(Wording wording) const {
    return Localize::Text(TextKey("objective_reachProductionBoost", wording),
                          {{"TARGET", std::to_string(boostToReach)}});
}
