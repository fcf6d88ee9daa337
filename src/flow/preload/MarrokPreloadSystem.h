#pragma once

#include "flow/preload/APreloadSystem.h"

// The base for a theme's preloading that has nothing to add for a company.
class MarrokPreloadSystem : public APreloadSystem {
    REFLECTED(MarrokPreloadSystem);

    Task<> PreloadCompanyInternal(Ref<AssemblyCompany>) override { return Task<>::Completed(); }
};
