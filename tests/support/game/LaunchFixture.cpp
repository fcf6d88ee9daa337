#include "support/game/LaunchFixture.h"

#include <cstdlib>

#include "engine/core/Time.h"

LaunchFixture::LaunchFixture() {
    std::string folder = std::filesystem::temp_directory_path() / "lurvan-XXXXXX";
    if (!mkdtemp(folder.data())) throw std::runtime_error("No folder for the profile");
    // 2027-01-04 12:00 UTC.
    options = {.profile = folder, .now = 1799064000, .tutorial = false};
}

LaunchFixture::~LaunchFixture() {
    game.reset();
    std::filesystem::remove_all(options.profile);
}

void LaunchFixture::Launch(double secondsLater) {
    if (game) options.now = Time::UnixTime() + secondsLater;
    game.emplace(options);
}

void LaunchFixture::LaunchToReady(double secondsLater) {
    Launch(secondsLater);
    game->Run("until ready");
}
