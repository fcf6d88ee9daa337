/*
 * Measures the player's rank in the event and completes once it reaches LevelToReach. The check,
 * the progress text and the progress fraction all get the rank from EventRank, which asks the live
 * company during the event and otherwise uses a cached reading of the event's save. The cache and
 * its flag are mutable because the const display methods refresh them too.
 */
#include "rewards/objectives/kinds/ReachEventCompanyLevelObjective.h"

#include <fmt/format.h>

#include "config/IconsSettings.h"
#include "config/dto/MissionDto.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/PartialCompanyJson.h"
#include "rewards/objectives/ObjectiveTargets.h"
#include "save/SaveSystem.h"
#include "ui/localization/Localize.h"
#include "ui/messages/GoTo.h"

DESCRIBE(ReachEventCompanyLevelObjective) {
    type.Base<Objective>().Field("LevelToReach", &ReachEventCompanyLevelObjective::LevelToReach);
}

void ReachEventCompanyLevelObjective::LoadRemoteConfig(const std::string& company, const MissionDto& dto) {
    Objective::LoadRemoteConfig(company, dto);
    LevelToReach = ObjectiveTargets::WholeTarget(dto.TargetValue);
}

std::optional<int> ReachEventCompanyLevelObjective::EventRank() const {
    const AssemblyCompany* company = ObjectiveTargets::Company();
    if (!company) return std::nullopt;
    if (company->IsEvent()) {
        // The rank may rise during the event, so the next call from another company has to read
        // the save again.
        _shouldRefreshCachedSave = true;
        return company->PrestigeLevel();
    }
    // The event's save cannot change while the main company is played, so it is read once per stay.
    if (const Ref<SaveSystem> saves = Systems::Find<SaveSystem>(); saves && _shouldRefreshCachedSave) {
        // Cleared only once the save system is found, so a missing one is tried again on the next
        // call. An empty or unparsable save is cached as no rank until a call made within the
        // event sets the flag again.
        _shouldRefreshCachedSave = false;
        const std::string text = saves->GetString(PrefsKeysEnum::CompanyEvent);
        const auto saved = text.empty() ? std::nullopt : PartialCompanyJson::Parse(text);
        _savedEventRank = saved ? std::optional(saved->PrestigeLevel()) : std::nullopt;
    }
    return _savedEventRank;
}

bool ReachEventCompanyLevelObjective::CheckForCompletion() {
    // An empty optional compares less than any number, so an unknown rank never completes this.
    // With a target of 2, rank 1 fails and rank 2 completes.
    return IsCompleted() || CompleteIf(EventRank() >= LevelToReach);
}

std::string ReachEventCompanyLevelObjective::ProgressToDisplay() const {
    return fmt::format("{}/{}", EventRank().value_or(1), LevelToReach);
}

float ReachEventCompanyLevelObjective::Progress() const { return Fraction(EventRank().value_or(1), LevelToReach); }

std::optional<MissionIcon> ReachEventCompanyLevelObjective::GetMissionIcon() const {
    return MissionIcon{ObjectiveTargets::Icons().GetGlobalManagerIcon()};
}

std::unique_ptr<IGoTo> ReachEventCompanyLevelObjective::GoTo() const { return std::make_unique<GoToEventWindow>(); }

std::string ReachEventCompanyLevelObjective::BuildLabel(Wording wording) const {
    return Localize::Text(TextKey("objective_reachEventLevel", wording), {{"TARGET", std::to_string(LevelToReach)}});
}
