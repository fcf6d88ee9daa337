#pragma once

#include "world/quality/QualitySystem.h"

// A view that goes on setting itself up for some frames after it was built.
class ISlowStartingView {
public:
    virtual ~ISlowStartingView() = default;
    virtual bool Initialized() const = 0;
};

// Holds the quality test back until the company's views are ready, so that it measures the finished world.
class MarrokQualitySystem : public QualitySystem {
    REFLECTED(MarrokQualitySystem);

    Task<> TryTestQuality() override;
};
