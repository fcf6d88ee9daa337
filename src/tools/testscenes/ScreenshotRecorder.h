#pragma once

#include <filesystem>
#include <string>

#include "engine/scene/Component.h"

// Saves what the camera on its object sees, at a size of its own and with a transparent background if asked, as a
// PNG in a folder of the data folder, for test scenes that make pictures of single things.
class ScreenshotRecorder : public Component {
    REFLECTED(ScreenshotRecorder);

    // Makes the folder and the prefix safe first, and keeps them so. Returns the file written; none without a camera.
    std::filesystem::path TakeScreenshot();

    int width = 1024;
    int height = 512;
    std::string folder = "Screenshots";
    std::string filenamePrefix = "screenshot";
    bool ensureTransparentBackground = false;
};
