/*
 * Maps the callback names used by the dialogs to the events of PMPopupManager through a fixed
 * table, which Receive searches for an exact match.
 */
#include "backend/plugins/redeem/AndroidUtilitiesManager.h"

#include <array>
#include <utility>

#include "backend/plugins/redeem/PMPopup.h"

namespace {

// The dialogs join several values of one answer with this; a typed text is one value.
constexpr std::string_view Separator = "RavloAndroidNative";

// A payload that contains the separator is dropped whole: no event is raised, though Receive still
// returns true because it knew the name.
void PromptAccepted(const std::string& payload) {
    if (payload.find(Separator) == std::string::npos) PMPopupManager::NativePromtAccept(payload);
}
// The negative button, the back button and a cancelled prompt all end here, so listeners can't
// tell them apart.
void PromptCancelled(const std::string&) { PMPopupManager::NativePromtCancel(); }

constexpr std::array<std::pair<std::string_view, void (*)(const std::string&)>, 6> Callbacks{{
    {"onPromptPositiveButtonPressed", PromptAccepted},
    {"onPromptNegativeButtonPressed", PromptCancelled},
    {"onPromptBackButtonPressed", PromptCancelled},
    {"onPromptCanceled", PromptCancelled},
    {"onPopupButtonPressed", PMPopupManager::NativePopupAction},
    {"onPopupCanceled", PMPopupManager::NativePopupAction},
}};

}  // namespace

bool AndroidUtilitiesManager::Receive(std::string_view callback, const std::string& argument) {
    for (const auto& [name, run] : Callbacks) {
        if (name != callback) continue;
        run(argument);
        return true;
    }
    return false;
}
