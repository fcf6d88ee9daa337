#pragma once

#include "flow/preload/APreloadSystem.h"

// This game's preloading: only the floating cash labels, of which a busy club shows many at once.
class LurvanPreloadSystem : public APreloadSystem {
    REFLECTED(LurvanPreloadSystem);

    Task<> PreloadCompanyInternal(Ref<AssemblyCompany>) override { return Task<>::Completed(); }

protected:
    void PreloadCurrencyFloaters() override;
};
