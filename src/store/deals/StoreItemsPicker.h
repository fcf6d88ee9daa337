#pragma once

#include "engine/core/DateTime.h"
#include "store/deals/CustomStoreItem.h"

class AssemblyCompany;

// Keeps the daily deals in the save, and draws new ones at a new rank or when their time is up.
namespace StoreItemsPicker {

inline constexpr int RollHours = 12;
// How often a video may buy a new draw before the next regular one.
inline constexpr int MaxRefreshes = 2;

std::vector<std::shared_ptr<CustomStoreItem>> GetCustomItems(const AssemblyCompany& company);
TimeSpan TimeToNextRoll(const AssemblyCompany& company);

// New deals with a full period and all refreshes.
void ResetCurrentStoreItems(const AssemblyCompany& company);
// New deals for the rest of the period.
void Refresh(const AssemblyCompany& company);
int RefreshesLeft();

// After a deal was bought.
void SaveItems(const AssemblyCompany& company);

}  // namespace StoreItemsPicker
