#include <algorithm>
#include <nlohmann/json.hpp>

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "flow/GameFlowSystem.h"
#include "framework/systems/Systems.h"
#include "playtest/GameReport.h"
#include "playtest/Playtest.h"
#include "playtest/gallery/Gallery.h"
#include "save/SaveSystem.h"
#include "tools/cheats/Cheats.h"
#include "ui/window/WindowCommands.h"
#include "windows/save/SaveConflictWindow.h"

namespace {

struct SavedCompany {
    std::string text;
    int gold = 0;
};

// The main company as the last save wrote it, with the gold beside it.
SavedCompany Save(Playtest& game) {
    game.Run("cheat SaveCurrentCompany");
    game.Until("the save", [] { return !Systems::Get<GameFlowSystem>()->IsSaving(); });
    return {Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::CompanyMain), GameReport::State()["gold"].get<int>()};
}

// The first club's stages all bought and levelled as a player of that rank has them: the first stage furthest on, each
// next one `step` levels behind, and none below the first level.
void LevelStages(int first, int step) {
    const auto& site = Cheats::Company().AssemblySites().front();
    for (int index = 0; AssemblyLine * line : site->SortedAssemblyLines()) {
        if (line->GetStatus() != LockStatus::Unlocked)
            site->UnlockAssemblyLine(index, Cheats::Company().PrestigeLevel());
        line->SetLevel(std::max(first - step * index, 1), 1);
        ++index;
    }
}

// What a phone meets when the cloud holds the other phone's save: two real saves of the main company, the cloud's
// further on and played two hours ago. Neither button carries anything out here.
void OpenSaveConflict(Playtest& game, bool keepRefused) {
    game.Away(3 * 3600);
    Gallery::ReloadAtRank(game, 7);
    LevelStages(60, 8);
    game.Run("cheat SetCash 48200000000");
    game.Run("cheat SetGold 1240");
    game.Run("cheat SetResearch 3150");
    const SavedCompany cloud = Save(game);
    game.Away(2 * 3600 + 5 * 60);
    Gallery::ReloadAtRank(game, 5);
    LevelStages(42, 9);
    game.Run("cheat SetCash 7350000");
    game.Run("cheat SetGold 310");
    game.Run("cheat SetResearch 820");
    const SavedCompany device = Save(game);

    SaveConflictWindowData window;
    window.LocalSave = device.text;
    window.LocalGold = device.gold;
    window.RemoteSave = cloud.text;
    window.RemoteGold = cloud.gold;
    window.KeepRefused = keepRefused;
    OpenWindowCommand<SaveConflictWindow, SaveConflictWindowData>(window, {.forceShow = true}).Execute();
}

}  // namespace

GALLERY_OPENER(SaveConflictWindow) { OpenSaveConflict(game, false); }

// The same, back at once because the other phone saved while the player kept this one's side.
GALLERY_OPENER(SaveConflictWindowAfterARefusedKeep) { OpenSaveConflict(game, true); }
