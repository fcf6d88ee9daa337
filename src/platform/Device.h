#pragma once

#include <string>

// What the game asks about the device it runs on.
namespace Device {

// The same on every launch of this game's data folder by this user on this computer, and of no use to anyone outside
// this game.
std::string UniqueIdentifier();
// The maker's name for this kind of machine, or its architecture when it gives none.
std::string ModelName();
// Whether any connection is up. That does not say that the internet answers.
bool IsNetworkReachable();

}  // namespace Device
