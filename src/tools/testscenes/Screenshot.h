#pragma once

#include <filesystem>
#include <string>

#include "engine/scene/Component.h"

// Saves the screen as a PNG in a folder of the data folder, named by the time, for test scenes.
class Screenshot : public Component {
    REFLECTED(Screenshot);

    // Returns the file written.
    std::filesystem::path MakeScreenshot();

    // Every character that a path (or a file name) cannot hold becomes "_".
    static std::string GetSafePath(std::string_view path);
    static std::string GetSafeFilename(std::string_view name);
    // The folder of the data folder, made if need be, and in it the prefix with the local time to the second: two
    // shots within a second share a name.
    static std::filesystem::path TimedFile(std::string_view folder, std::string_view prefix);

    std::string folder = "Screenshots";
    std::string filenamePrefix = "screenshot";
    // Each pixel becomes this many across and down.
    int scale = 1;
};
