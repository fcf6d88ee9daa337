/*
 * Reads the screen back, enlarges it by whole pixels and writes it as a PNG under a name made from
 * the local time. TimedFile and the two name cleaners are static and keep no state, so other
 * components can build their paths with them. TimedFile has to run before the write, because it
 * creates the folder.
 */
#include "tools/testscenes/Screenshot.h"

#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Picture.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "sdk/core/system/ApplicationPaths.h"

DESCRIBE(Screenshot) {
    type.Base<Component>()
        .Field("folder", &Screenshot::folder)
        .Field("filenamePrefix", &Screenshot::filenamePrefix)
        .Field("scale", &Screenshot::scale);
}

namespace {

Picture Enlarged(const Picture& picture, int scale) {
    if (scale <= 1) return picture;
    Picture large{picture.width * scale, picture.height * scale, {}};
    large.pixels.resize(static_cast<std::size_t>(large.width) * static_cast<std::size_t>(large.height) * 4);
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < large.width; ++x) {
            // Integer division picks the source pixel, and 4 is the bytes per pixel. With scale 3
            // and a source 10 wide, target (7, 4) reads source (2, 1), so from is 48 and to is
            // 508.
            const std::size_t from = (static_cast<std::size_t>(y / scale) * picture.width + x / scale) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * large.width + x) * 4;
            std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        large.pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return large;
}

std::string Replaced(std::string_view text, std::string_view invalid) {
    std::string safe(text);
    for (char& c : safe) {
        // The cast keeps bytes of 128 and up, as in UTF-8 text, from counting as negative where
        // char is signed, which would turn them into "_" too.
        if (static_cast<unsigned char>(c) < 32 || invalid.find(c) != std::string_view::npos) c = '_';
    }
    return safe;
}

}  // namespace

// Keeps "/" so that nested folders survive; the file name version replaces it as well.
std::string Screenshot::GetSafePath(std::string_view path) { return Replaced(path, "<>:\"|?*\\"); }
std::string Screenshot::GetSafeFilename(std::string_view name) { return Replaced(name, "<>:\"|?*\\/"); }

std::filesystem::path Screenshot::TimedFile(std::string_view folder, std::string_view prefix) {
    const std::time_t now = static_cast<std::time_t>(Time::UnixTime());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%y%m%d_%H%M%S", &local);
    const std::filesystem::path directory = Engine::Get<Helvanta::ApplicationPaths>().PersistentDataPath() / folder;
    std::filesystem::create_directories(directory);
    return directory / (std::string(prefix) + "_" + stamp + ".png");
}

std::filesystem::path Screenshot::MakeScreenshot() {
    const std::filesystem::path file = TimedFile(folder, filenamePrefix);
    WritePng(Enlarged(Engine::Get<Renderer>().ReadScreen(), scale), file);
    EngineLog::Info("Screenshot saved to:\n" + file.string());
    return file;
}
