#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/binding/MediatorData.h"

class InApp;

// What the premium pass's purchase window is opened with.
struct SeasonPassPurchaseWindowData : MediatorData {
    // The time left in the season, formatted; asked again while the window is open.
    std::function<std::string()> RemainingTime;
    // Sells the pass: PremiumPassInApp::Purchase.
    std::shared_ptr<InApp> PremiumPass;
};
