#pragma once

#include <functional>
#include <string_view>

#include "engine/core/async/Task.h"

namespace Helvanta::PlayFab {

// A yes-or-no that the login keeps on this device, in the data layer's default local container. Default false.
namespace LocalFlag {

bool Get(std::string_view key);
// Sets it at once and asks the data layer to store it; the callback hears whether the store took it. Without a data
// layer the flag is not kept, and the callback hears false.
void Set(std::string_view key, bool value, std::function<void(bool stored)> callback = {});
// Ends once the local container can be read, or has failed to come up; at once when it is not on its way.
Task<> Ready();

}  // namespace LocalFlag

}  // namespace Helvanta::PlayFab
