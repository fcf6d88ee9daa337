/*
 * Takes the program from its command line to the main loop. A call for help is answered first,
 * then a link may be handed to a running game, and only otherwise do the engine, the store, the
 * window, the audio and the game start, in that order. From the link check on, anything thrown as
 * a std::exception ends in one handler, which prints its message and returns a failure code.
 */
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/Game.h"
#include "app/OnlineService.h"
#include "engine/app/GameWindow.h"
#include "engine/app/LargePages.h"
#include "engine/app/MainLoop.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/AppLinks.h"
#include "platform/CrashStack.h"

namespace {

std::filesystem::path DataFolder() {
    // A relative XDG_DATA_HOME is ignored, as the base directory specification asks, and HOME is
    // tried instead.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "lurvan";
    // A HOME of /home/me gives /home/me/.local/share/lurvan; an empty one counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/lurvan";
    // Both calls of this function lie inside the try of main, so this text reaches the player on
    // the error stream.
    throw std::runtime_error("There is nowhere to keep the save: neither XDG_DATA_HOME nor HOME is set.");
}

bool AsksForHelp(int argc, char** argv) {
    // Starts at 1, past the program's name.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before anything is opened, so that help works even where there is no folder for the
    // save.
    if (AsksForHelp(argc, argv)) {
        std::cout << "Usage: lurvan [OPTION...]\n\nLurvan Nights, an idle tycoon game of night clubs.\n\n"
                  << OnlineService::Usage
                  << "  --no-tutorial   play without the lessons\n"
                     "  --tester        allow the tester panel (a drag through the corners, or F12)\n"
                     "  --consent-given start as if the player had accepted all at the privacy question\n"
                     "  --signed-out    the player has signed out of the game services: a fresh profile signs in\n"
                     "                  only when the player asks (Invite offers it)\n"
                     "  lurvan://open?deep_link_value=event\n"
                     "                  open the event's club (handed to the game if it already runs)\n"
                     "  --help          this text\n\n"
                     "The save lives in $XDG_DATA_HOME/lurvan (or ~/.local/share/lurvan). A file game-services.json\n"
                     "there, {\"playerId\": \"g_NAME\", \"displayName\": \"Name\"}, signs the profile in to the game\n"
                     "services as that player, whom the event boards show by that name (or by the id without one):\n"
                     "invitations need it, and so does a save that follows the player to another profile. Without\n"
                     "it, a profile's first start signs in with a player of its own and writes that player's file.\n";
        return EXIT_SUCCESS;
    }
    // Runs ahead of the engine and the window, so that a relaunch has nothing of theirs to undo.
    LargePages::RelaunchForHeap(argv);
    try {
        // A link for a game that already runs on this profile goes to it, and this launch ends.
        for (int i = 1; i < argc; ++i)
            if (std::string_view(argv[i]).starts_with(AppLinks::Scheme) &&
                AppLinks::HandToRunningGame(DataFolder(), argv[i]))
                return EXIT_SUCCESS;
        MainLoop::CatchQuitSignals();
        // Declared first, because the window outlives the engine; opened last, so that a second instance shows none.
        std::optional<GameWindow> window;
        // The arguments handed on leave out the program's name in argv[0].
        Engine engine({.dataFolder = DataFolder(), .arguments = {argv + 1, argv + argc}});
        CrashStack::Install(Engine::Options().dataFolder);
        // Asked for before the window is opened: if this throws, no window has flashed up.
        Engine::Get<KeyValueStore>();
        window.emplace(GameWindow::Options{.title = "Lurvan Nights"});
        window->Poll();
        Engine::Get<AudioDevice>().Open();

        Game::Start();
        MainLoop::Run(*window);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // The engine and then the window are already destroyed here, since unwinding goes in
        // reverse order of declaration.
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
