#pragma once

// Animates the water round the sites, in a theme that has any. The game flow only wakes it.
class IWaterSystem {
public:
    virtual ~IWaterSystem() = 0;
};

inline IWaterSystem::~IWaterSystem() = default;
