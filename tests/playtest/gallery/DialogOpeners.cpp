/*
 * Opens the general info window as a warning, with "maintenance" as the key of its text.
 */
#include "playtest/gallery/Gallery.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"

GALLERY_OPENER(GeneralInfoWindow) {
    GeneralInfoWindowData data;
    data.TextKey = "maintenance";
    data.WindowType = GeneralInfoWindowType::Warning;
    OpenWindowCommand<GeneralInfoWindow, GeneralInfoWindowData>(data).Execute();
}
