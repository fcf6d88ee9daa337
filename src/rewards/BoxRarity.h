#pragma once

#include "engine/core/reflection/Enum.h"

// The kinds of chest. Stored and configured by number.
enum class BoxRarity { Wood, Stone, Iron, Silver, Gold, Diamond, Epic, Legendary, WelcomeOfferSmall, WelcomeOfferBig };
DESCRIBE_ENUM(BoxRarity, Wood, Stone, Iron, Silver, Gold, Diamond, Epic, Legendary, WelcomeOfferSmall, WelcomeOfferBig);
