#pragma once

#include <string>

// Decides between the progress on this device and that in the cloud, without asking the player.
namespace SaveCheck {

// The winner overwrites the other.
void Run();
// A tie goes to the device, and a copy that cannot be read loses.
bool IsLocalSaveNewerDateCheck(const std::string& localSaveJson, const std::string& remoteSaveJson);

}  // namespace SaveCheck
