#pragma once

#include <string>

#include "economy/managers/ManagerId.h"

// What the player reads about a manager's bonus.
namespace ManagerLocaleExtensions {

// Text keys.
std::string GetLocalizationKey(ManagerBonusType bonusType);
std::string GetDetailedDescriptionLocalizationKey(ManagerBonusType bonusType);

// Translated texts.
std::string GetDetailedDescription(const ManagerId& id);
std::string GetDetailedDescriptionShort(const ManagerId& id);
std::string GetBonusTooltipText(const ManagerId& id);

}  // namespace ManagerLocaleExtensions
