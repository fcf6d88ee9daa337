#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/Game.h"
#include "engine/app/GameWindow.h"
#include "engine/app/LargePages.h"
#include "engine/app/MainLoop.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/CrashStack.h"

namespace {

std::filesystem::path DataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "lurvan";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/lurvan";
    throw std::runtime_error("There is nowhere to keep the save: neither XDG_DATA_HOME nor HOME is set.");
}

}  // namespace

int main(int argc, char** argv) {
    LargePages::RelaunchForHeap(argv);
    try {
        MainLoop::CatchQuitSignals();
        // Declared first, because the window outlives the engine; opened last, so that a second instance shows none.
        std::optional<GameWindow> window;
        Engine engine({.dataFolder = DataFolder(), .arguments = {argv + 1, argv + argc}});
        CrashStack::Install(Engine::Options().dataFolder);
        Engine::Get<KeyValueStore>();
        window.emplace(GameWindow::Options{.title = "Lurvan Nights"});
        window->Poll();
        Engine::Get<AudioDevice>().Open();

        Game::Start();
        MainLoop::Run(*window);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
