#pragma once

#include "engine/core/Math.h"
#include "rewards/ResourceType.h"

// Knows where on the screen a currency is shown, so that it can fly from or to there.
class IResourceBound {
public:
    virtual ~IResourceBound() = default;

    virtual Rect GetResourceBounds(ResourceType currencyType) const = 0;
};
