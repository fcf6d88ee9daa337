#include "playtest/gallery/Gallery.h"

#include <nlohmann/json.hpp>

#include "economy/company/AssemblyCompany.h"
#include "playtest/Playtest.h"
#include "playtest/Sight.h"
#include "tools/cheats/Cheats.h"

namespace {

auto& Openers() {
    static std::map<std::string, void (*)(Playtest&), std::less<>> openers;
    return openers;
}

}  // namespace

bool Gallery::Add(std::string_view name, void (*opener)(Playtest&)) { return Openers().emplace(name, opener).second; }

void Gallery::Open(Playtest& game, std::string_view name) {
    const auto opener = Openers().find(name);
    if (opener == Openers().end()) throw PlaytestFailure(fmt::format("there is no opener \"{}\"", name));
    opener->second(game);
}

void Gallery::TakePicture(Playtest& game, std::string_view name) {
    game.Wait(0.6);
    if (const char* folder = std::getenv("LURVAN_GALLERY"))
        game.Shot(std::filesystem::path(folder) / fmt::format("{}.png", name));
    if (const Playtest::Answer faults = Sight::See()["faults"]; !faults.empty()) {
        throw PlaytestFailure(fmt::format("{}: {}", name, faults.dump()));
    }
}

void Gallery::ReloadAtRank(Playtest& game, int rank) {
    Cheats::Company().SetPrestigeLevelIndex(rank - 1);
    game.Run("cheat ReloadGameplay");
    // The offer greets only some of the reloads.
    game.Run("until ready");
    game.Wait(1.5);
    game.Run("cheat CloseAllDialogs false");
    game.Wait(0.5);
}
