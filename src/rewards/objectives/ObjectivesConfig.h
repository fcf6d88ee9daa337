#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/settings/ASetting.h"

class Objective;

// Which classes of objective there are, and how they name the bar and the vault.
class ObjectivesConfig : public ASetting {
    REFLECTED(ObjectivesConfig);

    // A blank objective of that class; null when it is not listed.
    std::shared_ptr<Objective> CreateObjective(std::string_view className) const;

    std::vector<std::string> ObjectiveTemplates;
    // These two keys then stand in for the element's full description.
    bool UseShortElementLocalizations = false;
    std::string CraneLocalizationKey;
    std::string TrainLocalizationKey;
};
