#pragma once

#include <string>
#include <string_view>

// Where the device's dialogs answer: each answer is a callback named as the dialogs name it, with one text. The
// prompt and the notices of the game's own dialog windows answer here too, so that both reach the same events of
// PMPopupManager.
namespace AndroidUtilitiesManager {

// The name of the receiver that the dialogs address.
inline constexpr std::string_view ObjectName = "AndroidUtilitiesManager";

// Runs the callback of that name; false for a name it does not know, which changes nothing.
bool Receive(std::string_view callback, const std::string& argument = {});

}  // namespace AndroidUtilitiesManager
