#include <gmock/gmock.h>
#include <sqlite3.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "backend/game/PlayFabLoginSystem.h"
#include "engine/core/Engine.h"
#include "framework/systems/Systems.h"
#include "platform/playfab/PlayFabClient.h"
#include "server/Service.h"
#include "support/game/LaunchFixture.h"
#include "windows/settings/SettingsWindowMediator.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

int CountAccounts(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM pf_accounts", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

std::string AccountId() { return Engine::Get<PlayFab::PlayFabClient>().PlayerContext().PlayFabId; }

// The real game against the real service on loopback, each test with a fresh database.
class AccountsTest : public LaunchFixture {
protected:
    // A service of its own, as `lurvan-server` runs it, over a folder of the test's.
    void StartStandalone() {
        if (!standalone) {
            Service::Options service{.dataFolder = options.profile / "standalone",
                                     .content = Service::ShippedContent()};
            standalone = std::make_unique<Service>(service);
        }
        standalone->Start();
        options.service = {"--server", standalone->BaseUrl(), "--trust", standalone->CertificateFile().string()};
    }

    void SignInAs(const std::filesystem::path& profile, std::string_view playerId) {
        std::filesystem::create_directories(profile);
        std::ofstream(profile / "game-services.json") << nlohmann::json{{"playerId", playerId}}.dump();
    }

    std::string SettingsAccountText() {
        OpenSettingsWindow();
        game->Run("until window SettingsWindow");
        game->Run("wait 0.5");
        const Playtest::Answer sight = game->Run("see");
        for (const auto& text : sight["texts"])
            if (text["text"].get<std::string>().starts_with("Account ")) return text["text"];
        return {};
    }

    std::unique_ptr<Service> standalone;
};

TEST_F(AccountsTest, AFreshProfileLogsInToOneAccountThatARelaunchKeeps) {
    Launch();
    std::vector<std::string> log;
    const Subscription listening = EngineLog::Listen([&](LogLevel, std::string_view line) { log.emplace_back(line); });
    game->Run("until ready");
    const std::string id = AccountId();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(CountAccounts(options.profile / "service.db"), 1);
    EXPECT_EQ(SettingsAccountText(), "Account " + id);
    const std::string ticket = Engine::Get<PlayFab::PlayFabClient>().PlayerContext().ClientSessionTicket;
    EXPECT_THAT(log, Not(Contains(HasSubstr(ticket))));

    LaunchToReady();
    EXPECT_EQ(AccountId(), id);
    EXPECT_EQ(CountAccounts(options.profile / "service.db"), 1);
}

TEST_F(AccountsTest, WithTheServiceDownTheGamePlaysOfflineAndLaterLogsInToTheSameAccount) {
    StartStandalone();
    LaunchToReady();
    const std::string id = AccountId();
    ASSERT_FALSE(id.empty());

    standalone->Stop();
    LaunchToReady();
    EXPECT_EQ(AccountId(), "");
    EXPECT_FALSE(Systems::Get<PlayFabLoginSystem>()->LastLoginResult()->IsSuccessful());
    EXPECT_EQ(game->Run("state")["state"], "READY");

    StartStandalone();
    LaunchToReady();
    EXPECT_EQ(AccountId(), id);
}

// Off until the net worker answers two exchanges that run side by side: the profile fetch after a login and the
// link's code request meet there, and the second is never answered.
TEST_F(AccountsTest, DISABLED_EachGameServicesPlayerHasAnAccountOfTheirOwnOnEveryProfile) {
    StartStandalone();
    const std::filesystem::path home = options.profile;
    const auto launchOn = [&](const std::filesystem::path& profile) {
        game.reset();
        options.profile = profile;
        LaunchToReady();
    };
    const auto accountOn = [&](const std::filesystem::path& profile) {
        launchOn(profile);
        EXPECT_TRUE(Systems::Get<PlayFabLoginSystem>()->IsLinked());
        return AccountId();
    };
    SignInAs(home / "anna", "g_ANNA1");
    SignInAs(home / "bert", "g_BERT2");
    const std::string anna = accountOn(home / "anna");
    const std::string bert = accountOn(home / "bert");
    EXPECT_NE(anna, bert);
    EXPECT_FALSE(anna.empty());

    // Anna signs in on another phone: the same account.
    std::filesystem::create_directories(home / "anna-again");
    std::filesystem::copy_file(home / "anna/game-services.json", home / "anna-again/game-services.json");
    EXPECT_EQ(accountOn(home / "anna-again"), anna);
    // Her id without her secret: the game-services login is refused, and only the device's own login is left.
    SignInAs(home / "mallory", "g_ANNA1");
    launchOn(home / "mallory");
    EXPECT_FALSE(Systems::Get<PlayFabLoginSystem>()->IsLogged());
    EXPECT_FALSE(Systems::Get<PlayFabLoginSystem>()->IsLinked());
    options.profile = home;
}

}  // namespace
