#pragma once

#include "engine/core/reflection/Enum.h"

// What the player can own. Stored and configured by number.
enum class ResourceType { SoftCurrency, ResearchPoints, HardCurrency, ManagerCard, Trophies, Medals, Tokens };
DESCRIBE_ENUM(ResourceType, SoftCurrency, ResearchPoints, HardCurrency, ManagerCard, Trophies, Medals, Tokens);
