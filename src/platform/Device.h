#pragma once

#include <string>

// What the game asks about the device it runs on.
namespace Device {

// The same on every launch, and of no use to anyone outside this game.
std::string UniqueIdentifier();
// Whether any connection is up. That does not say that the internet answers.
bool IsNetworkReachable();

}  // namespace Device
