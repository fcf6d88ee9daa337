#pragma once

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/extensions/FrameBudget.h"
#include "framework/pools/IPreloadPoolingAssets.h"
#include "framework/systems/GameSystem.h"

class AssemblyCompany;

// Fills object pools behind the loading screen, so that play never pays for a first creation. A product registers its
// own subclass with Systems::RegisterSystemType.
class APreloadSystem : public GameSystem {
    REFLECTED(APreloadSystem);

    Task<> Preload();
    // How long Preload took.
    TimeSpan InitializationTime() const { return _initializationTime; }

    // The company's transport, managers and windows, once the texts are there.
    Task<> PreloadAssemblyCompany(Ref<AssemblyCompany> company);
    virtual Task<> PreloadCompanyInternal(Ref<AssemblyCompany> company) = 0;

protected:
    virtual void PreloadCurrencyFloaters() = 0;
    static void PreloadPoolingAssets(const IPreloadPoolingAssets& source);
    // Nothing happens for a template that the content lacks.
    static void PreloadTemplate(const std::string& name, int count);
    Task<> CheckForFrameSkip() { return _watch.CheckForFrameSkip(); }

private:
    // One pool per distinct name, with `countPerUse` instances for each time it occurs.
    Task<> PreloadByUse(std::vector<std::string> names, int countPerUse);
    Task<> PreloadTrainAssets(Ref<AssemblyCompany> company);
    Task<> PreloadCraneAssets(Ref<AssemblyCompany> company);
    Task<> PreloadIslandAssets(Ref<AssemblyCompany> company);
    static void PreloadManagers(const AssemblyCompany& company);
    Task<> PreloadWindows(Ref<AssemblyCompany> company);
    Task<> PreloadAnimationScenes(Ref<AssemblyCompany> company);

    FrameBudget _watch;
    TimeSpan _initializationTime;
};
