#pragma once

#include <string>

#include "engine/core/async/Task.h"

// Decides at the start between the progress on this device and that in the cloud; it asks the player only where the
// cloud's document took the place of a damaged copy and both sides moved on since they last matched.
namespace SaveCheck {

// The winner overwrites the other. Where only the player can tell, it asks first.
Task<> Run();
// A tie goes to the device, and a copy that cannot be read loses.
bool IsLocalSaveNewerDateCheck(const std::string& localSaveJson, const std::string& remoteSaveJson);

}  // namespace SaveCheck
