/*
 * Completes the objectives of the current rank on command and, if asked, claims their rewards as
 * well.
 */
#include "framework/systems/Systems.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "tools/cheats/Cheats.h"

void Cheats::AddObjectives(CommandGroup& commands) {
    commands.Add("CompleteAllCurrentObjectives", [](bool claimAutomatically) {
        const Ref<ObjectiveSystem> objectives = Systems::Get<ObjectiveSystem>();
        // Copied before completion, so that the claims reach the objectives that were current at
        // the start even if the list changes meanwhile.
        const std::vector<ObjectivePtr> shown = objectives->CurrentPrestigeObjectives.Items();
        objectives->CompleteAllCurrentObjectives();
        if (!claimAutomatically) return;
        for (const ObjectivePtr& objective : shown) objective->ClaimReward(std::nullopt);
    });
}
