#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

class AssemblyCompany;

// A company has loaded and the game is READY. The times are those of the launch, also after a later load.
struct GameplayLoadedGameEvent {
    Ref<AssemblyCompany> Company;
    TimeSpan TotalLoadingTime;
    TimeSpan PluginManagerInitTime;
    TimeSpan CoreInitTime;
    TimeSpan DataPointInitTime;
    TimeSpan PreloadInitTime;
};

// Follows GameplayLoadedGameEvent, for every widget that takes its look from the company.
struct UpdateCompanyDependentUI {
    static constexpr int MaxListeners = 1000;

    Ref<AssemblyCompany> Company;
};

// Loading seems to have stalled; and it has moved on to another stage.
struct LoadingStuckGameEvent {};
struct LoadingUnlockedGameEvent {};

struct MaintenanceErrorOccured {
    std::string ErrorName;
};

struct IDFAShownGameEvent {
    bool WithPrePopup = false;
    std::string PopupConfiguration;
};

// The player is quitting or changing company, and the last save follows. Whatever could not be offered again is to be
// paid now, and saving switched on again by whoever switched it off for that.
struct LeavingCompanyGameEvent {};
