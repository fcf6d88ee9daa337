/*
 * Opens the game's general information window with the texts for events. One helper packs a text
 * key, a window type and an optional button action into the window's data, and each notice is a
 * single call to it.
 */
#include "windows/events/EventNotices.h"

#include "backend/game/NetworkSystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"
#include "windows/events/EventExitWindow.h"

namespace {

// The defaults suit a notice that merely informs. ShowNoEvent passes options of its own, and
// ShowFinished an action.
void Show(std::string key, GeneralInfoWindowType type, const OpenWindowOptions& options = {},
          std::function<void()> action = {}) {
    GeneralInfoWindowData data;
    data.TextKey = std::move(key);
    data.WindowType = type;
    data.ButtonAction = std::move(action);
    OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(data, options).Execute();
}

}  // namespace

void EventNotices::ShowComingSoon() { Show("coming_soon", GeneralInfoWindowType::Info); }

void EventNotices::ShowNoEvent(const OpenWindowOptions& options) {
    Show("no_event", GeneralInfoWindowType::Info, options);
}

void EventNotices::ShowNoStanding() {
    // Offline, the board is out of reach for want of a connection, not for the device's clock.
    Show(NetworkSystem::IsOffline() ? "no_internet" : "DateTimeError", GeneralInfoWindowType::Error);
}

void EventNotices::ShowFinished() {
    // The empty braces stand for default options, so that the action can follow as the fourth
    // argument.
    Show("event_info_finished", GeneralInfoWindowType::Info, {}, &ReturnToMainCompany);
}
