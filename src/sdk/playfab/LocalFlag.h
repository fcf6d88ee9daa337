#pragma once

#include <string>
#include <string_view>

namespace Helvanta::PlayFab {

// A yes-or-no that the login keeps on this device, in the local store beside the SDK's other data. Default false.
namespace LocalFlag {

bool Get(std::string_view key);
// Sets it and puts it on disk; false when the disk did not take it (the value stays set and is written later).
bool Set(std::string_view key, bool value);

}  // namespace LocalFlag

}  // namespace Helvanta::PlayFab
