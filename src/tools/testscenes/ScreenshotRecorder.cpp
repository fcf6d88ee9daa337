/*
 * Renders the camera on the same object once into a texture of its own size and saves that as a
 * PNG with its alpha. The camera is only borrowed: its target, clearing and background are
 * remembered first and put back afterwards. Between rendering and writing, the pixels are turned
 * from premultiplied to straight alpha.
 */
#include "tools/testscenes/ScreenshotRecorder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexture.h"
#include "tools/testscenes/Screenshot.h"

DESCRIBE(ScreenshotRecorder) {
    type.Base<Component>()
        .Field("width", &ScreenshotRecorder::width)
        .Field("height", &ScreenshotRecorder::height)
        .Field("folder", &ScreenshotRecorder::folder)
        .Field("filenamePrefix", &ScreenshotRecorder::filenamePrefix)
        .Field("ensureTransparentBackground", &ScreenshotRecorder::ensureTransparentBackground);
}

std::filesystem::path ScreenshotRecorder::TakeScreenshot() {
    const Ref<Camera> camera = GetComponent<Camera>();
    if (!camera) {
        EngineLog::Error("A screenshot recorder needs a camera on its object");
        return {};
    }
    // Outer slashes are cut off: "/a/b/" gives first 1 and length 3, so "a/b", and a folder of
    // slashes alone becomes empty. A leading slash would make the path absolute, and joining it to
    // the data folder would then discard the data folder.
    const std::size_t first = folder.find_first_not_of('/');
    folder = Screenshot::GetSafePath(
        first == std::string::npos ? std::string_view()
                                   : std::string_view(folder).substr(first, folder.find_last_not_of('/') + 1 - first));
    filenamePrefix = Screenshot::GetSafeFilename(filenamePrefix);
    const std::filesystem::path file = Screenshot::TimedFile(folder, filenamePrefix);

    // Only colour is read back, but cameras draw with depth testing, which a target without depth would lose.
    const auto target = std::make_shared<RenderTexture>(width, height);
    const std::shared_ptr<RenderTexture> previousTarget = camera->TargetTexture();
    const bool clears = camera->Clears();
    const Color background = camera->BackgroundColor();
    // Clearing is forced on so that the zero-alpha background fills the target wherever nothing is
    // drawn.
    if (ensureTransparentBackground) {
        camera->SetClears(true);
        camera->SetBackgroundColor({0, 0, 0, 0});
    }
    camera->SetTargetTexture(target);
    camera->Render();
    camera->SetClears(clears);
    camera->SetBackgroundColor(background);
    // The renderer works in gamma space already, so the colours need no conversion; only the target's premultiplied
    // alpha is undone, for a picture laid over others.
    Picture picture = target->ReadPixels();
    for (std::size_t pixel = 0; pixel < picture.pixels.size(); pixel += 4) {
        const int opacity = picture.pixels[pixel + 3];
        // Zero opacity would divide by zero, and full opacity leaves the colours as they are.
        // Otherwise a channel of 64 at opacity 128 becomes 127; the cap at 255 keeps a channel
        // brighter than its opacity from wrapping round in the byte.
        if (opacity == 0 || opacity == 255) continue;
        for (std::size_t channel = pixel; channel < pixel + 3; ++channel)
            picture.pixels[channel] = static_cast<std::uint8_t>(std::min(255, picture.pixels[channel] * 255 / opacity));
    }
    WritePng(picture, file, PngAlpha::Keep);
    camera->SetTargetTexture(previousTarget);
    EngineLog::Info("Screenshot saved to:\n" + file.string());
    return file;
}
