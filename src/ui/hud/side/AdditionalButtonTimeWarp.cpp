/*
 * Shows the shortcut by event or rank, and opens the time warps at a tap.
 */
#include "ui/hud/side/AdditionalButtonTimeWarp.h"

#include "economy/company/AssemblyCompany.h"
#include "engine/core/reflection/Describe.h"
#include "windows/store/StoreCommands.h"

DESCRIBE(AdditionalButtonTimeWarp) {
    type.Base<AdditionalButtonBase>().Field("firstRank", &AdditionalButtonTimeWarp::_firstRank);
}

void AdditionalButtonTimeWarp::AddListeners() {
    AdditionalButtonBase::AddListeners();
    // Decided once: with _firstRank 4, a main company that goes from 3 to 4 stays without it until
    // AddListeners runs again.
    ShowWhile([open = _currentCompany->IsEvent() || _currentCompany->PrestigeLevel() >= _firstRank] { return open; });
    OnTap([] { OpenStoreCommand(false, StoreSectionType::TimeWarps, StoreEntryPoint::TimeWarps).Execute(); });
}
