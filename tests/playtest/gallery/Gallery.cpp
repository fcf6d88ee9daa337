/*
 * Keeps a table of named openers and runs them for a script, with the shared steps they need: a
 * checked picture, a reload at a chosen rank and text in the active language.
 */
#include "playtest/gallery/Gallery.h"

#include <nlohmann/json.hpp>

#include "economy/company/AssemblyCompany.h"
#include "playtest/GameReport.h"
#include "playtest/Playtest.h"
#include "playtest/Sight.h"
#include "tools/cheats/Cheats.h"
#include "ui/localization/Localize.h"

namespace {

auto& Openers() {
    // Openers register from static initializers in other source files, whose order is not fixed. A
    // local static is built at the first call, so the map exists whichever file comes first.
    static std::map<std::string, void (*)(Playtest&), std::less<>> openers;
    return openers;
}

}  // namespace

// A duplicate name returns false and leaves the first opener in place.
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
    // On a phone whose safe area leaves margins, nothing of a window strays into them.
    if (const Playtest::Answer strays = Sight::InMargins(); !strays.empty()) {
        throw PlaytestFailure(fmt::format("{}: {}", name, strays.dump()));
    }
}

void Gallery::ReloadAtRank(Playtest& game, int rank) {
    // Ranks count from 1 and prestige levels from 0: rank 7 sets index 6.
    Cheats::Company().SetPrestigeLevelIndex(rank - 1);
    game.Run("cheat ReloadGameplay");
    // The offer greets most reloads, but not every one.
    constexpr double OfferPatience = 10;
    constexpr double Step = 0.1;
    for (double waited = 0; waited < OfferPatience && !GameReport::IsWindowOpen("SpecialOfferWindow"); waited += Step)
        game.Wait(Step);
    game.Run("until ready");
    // No offer within the patience is a normal outcome.
    if (!GameReport::IsWindowOpen("SpecialOfferWindow")) return;
    game.Wait(0.5);
    game.Tap("Close");
}

std::string Gallery::Phrase(std::string_view english, std::string_view spanish) {
    const ILanguage* language = Localize::ActiveLanguage();
    return std::string(language && language->Name() == "Spanish" ? spanish : english);
}
