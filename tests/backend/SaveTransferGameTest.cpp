#include <gmock/gmock.h>

#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"
#include "save/transfer/SaveExportSystem.h"
#include "save/transfer/SaveImportSettings.h"
#include "support/game/LaunchFixture.h"

namespace {

// A save sent to support, put into a clean profile, as a developer does to see a player's game.
class SaveTransferGameTest : public LaunchFixture {
protected:
    SaveTransferGameTest() {
        home = options.profile;
        options.service = {"--offline"};
    }
    ~SaveTransferGameTest() override {
        game.reset();
        options.profile = home;
    }
    void LaunchOn(const std::string& profile) {
        options.profile = home / profile;
        LaunchToReady();
    }
    // What the player sees of a game.
    nlohmann::json Seen() {
        nlohmann::json state = State();
        for (const char* passing : {"seconds", "windows", "ad", "errors", "state"}) state.erase(passing);
        return state;
    }

    std::filesystem::path home;
};

TEST_F(SaveTransferGameTest, AnExportImportedIntoACleanProfileIsTheSameGameZerosIncluded) {
    LaunchOn("player");
    game->Run("cheat SetCash 123456");
    game->Run("cheat SetResearch 77");
    game->Run("cheat SetGold 0");
    game->Run("cheat SaveCurrentCompany");
    game->Run("wait 2");
    // A zero that is not the key's default: the free chests of a new player have been opened.
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::NumFreeBoxes, PrefsTypeEnum::Store, 0);
    const nlohmann::json played = Seen();
    const std::filesystem::path file = home / "save_2027-01-04 12.00.00.dulm";
    ASSERT_TRUE(Systems::Get<SaveExportSystem>()->Export(file));
    game->Quit();

    LaunchOn("developer");
    ASSERT_NE(Seen(), played) << "a new game";
    SaveImportSettings import;
    import.filePath = file.string();
    import.Import();
    EXPECT_EQ(Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::NumFreeBoxes, 5), 0) << "a zero, not the default";
    // Killed at once, so that nothing of the new game is saved over the import.
    LaunchToReady();
    EXPECT_EQ(Seen(), played);
}

}  // namespace
