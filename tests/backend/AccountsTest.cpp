#include <gmock/gmock.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "backend/game/DataPointSystem.h"
#include "backend/game/GameCenterServicesSystem.h"
#include "backend/game/PlayFabLoginSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/controls/Button.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "platform/playfab/PlayFabClient.h"
#include "save/SaveSystem.h"
#include "server/Service.h"
#include "support/game/LaunchFixture.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/lock/LockView.h"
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

    // The game's clock is simulated, the service's answers are not: real time must pass for them, as on a phone.
    void LaunchOnline() {
        Launch();
        UntilReadyOnline();
    }

    void UntilReadyOnline() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (game->Run("state")["state"] != "READY") {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the game did not get ready";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            game->Wait(0.1);
        }
    }

    // Real time passes for the service's answers, as in LaunchOnline.
    void Await(const Task<>& task) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!task.IsCompleted()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the task did not end";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            game->Wait(0.1);
        }
    }

    // The settings' game-services row, shown as a phone's settings show it: the desktop keeps it hidden.
    Ref<SettingsWindowElement> ShownAccountRow() {
        OpenSettingsWindow();
        game->Run("until window SettingsWindow");
        game->Run("wait 0.5");
        const Ref<SettingsWindowElement> row =
            Systems::Get<CanvasUISystem>()->GetWindowInstance<SettingsWindow>()->GetWindowElementForSettingType(
                SettingType::Account);
        if (!row) return row;
        EXPECT_FALSE(row->Node().ActiveSelf());
        row->Node().SetActive(true);
        return row;
    }

    // Real time passes, as in Await, until `done`.
    void Until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "it did not happen";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            game->Wait(0.1);
        }
    }

    static int LinkedGameService() { return Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::LinkedGameService, 1); }

    std::unique_ptr<Service> standalone;
};

TEST_F(AccountsTest, AFreshProfileLogsInToOneAccountThatARelaunchKeeps) {
    std::vector<std::string> log;
    Subscription listening;
    Launch();
    listening = EngineLog::Listen([&](LogLevel, std::string_view line) { log.emplace_back(line); });
    UntilReadyOnline();
    const std::string id = AccountId();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(CountAccounts(options.profile / "service.db"), 1);
    EXPECT_EQ(SettingsAccountText(), "Account " + id);
    const std::string ticket = Engine::Get<PlayFab::PlayFabClient>().PlayerContext().ClientSessionTicket;
    EXPECT_THAT(log, Not(Contains(HasSubstr(ticket))));

    LaunchOnline();
    EXPECT_EQ(AccountId(), id);
    EXPECT_EQ(CountAccounts(options.profile / "service.db"), 1);
}

TEST_F(AccountsTest, WithTheServiceDownTheGamePlaysOfflineAndLaterLogsInToTheSameAccount) {
    StartStandalone();
    LaunchOnline();
    const std::string id = AccountId();
    ASSERT_FALSE(id.empty());

    standalone->Stop();
    LaunchOnline();
    EXPECT_EQ(AccountId(), "");
    EXPECT_FALSE(Systems::Get<PlayFabLoginSystem>()->LastLoginResult()->IsSuccessful());
    EXPECT_EQ(game->Run("state")["state"], "READY");

    StartStandalone();
    LaunchOnline();
    EXPECT_EQ(AccountId(), id);
}

TEST_F(AccountsTest, EachGameServicesPlayerHasAnAccountOfTheirOwnOnEveryProfile) {
    StartStandalone();
    const std::filesystem::path home = options.profile;
    const auto launchOn = [&](const std::filesystem::path& profile) {
        game.reset();
        options.profile = profile;
        LaunchOnline();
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
    // Her id without her secret: the game-services login is refused, and only the device's own login is left, which
    // reaches an account of this device's own, not hers, though her phones run on the same computer.
    SignInAs(home / "mallory", "g_ANNA1");
    launchOn(home / "mallory");
    EXPECT_FALSE(Systems::Get<PlayFabLoginSystem>()->IsLogged());
    EXPECT_FALSE(Systems::Get<PlayFabLoginSystem>()->IsLinked());
    EXPECT_TRUE(Systems::Get<PlayFabLoginSystem>()->LastLoginResult()->IsSuccessful());
    EXPECT_THAT(AccountId(), Not(testing::AnyOf(IsEmpty(), anna, bert)));
    options.profile = home;
}

TEST_F(AccountsTest, SigningInAsAPlayerWithAnAccountElsewhereMovesThisProfileToThatAccount) {
    // A phone with no player of the platform on it until the test names one.
    options.signedIn = false;
    StartStandalone();
    const std::filesystem::path home = options.profile;
    options.profile = home / "phone";
    LaunchOnline();
    const std::string device = AccountId();

    options.profile = home / "tablet";
    SignInAs(options.profile, "g_ANNA1");
    game.reset();
    LaunchOnline();
    const std::string anna = AccountId();
    ASSERT_NE(anna, device);

    // Anna signs in on the phone, whose device account knows nothing of her: the link meets her account, the game
    // starts again, and logs in to it.
    game.reset();
    options.profile = home / "phone";
    std::filesystem::copy_file(home / "tablet/game-services.json", options.profile / "game-services.json");
    LaunchOnline();
    EXPECT_EQ(AccountId(), anna);
    EXPECT_TRUE(Systems::Get<PlayFabLoginSystem>()->IsLinked());
    options.profile = home;
}

TEST_F(AccountsTest, ASignInFromTheSettingsTiesTheAccountToThePlayerThatTheNextLaunchLogsInWith) {
    // A phone with no player of the platform on it until the test names one.
    options.signedIn = false;
    LaunchOnline();
    const std::string device = AccountId();
    const Ref<PlayFabLoginSystem> login = Systems::Get<PlayFabLoginSystem>();
    ASSERT_FALSE(device.empty());
    ASSERT_FALSE(login->IsLinked());

    // No player on this phone: the sign-in fails, and says so in the save.
    Await(Systems::Get<GameCenterServicesSystem>()->GameCenterLogin());
    EXPECT_EQ(LinkedGameService(), -1);
    EXPECT_FALSE(login->IsLinked());

    SignInAs(options.profile, "g_ANNA1");
    int linksHeard = 0;
    login->OnLoginSuccesChanged.emplace_back([&linksHeard] { ++linksHeard; });
    Await(Systems::Get<GameCenterServicesSystem>()->GameCenterLogin());
    EXPECT_EQ(LinkedGameService(), 1);
    EXPECT_TRUE(login->IsLinked());
    EXPECT_EQ(linksHeard, 1);
    EXPECT_EQ(AccountId(), device);

    LaunchOnline();
    EXPECT_EQ(AccountId(), device);
    EXPECT_EQ(Systems::Get<PlayFabLoginSystem>()->CachedBackendLoginService->CurrentLoginControllerKey(),
              "GameServices");
}

// The desktop signs in to its game services only at the start; a phone's settings row signs in and out.
TEST_F(AccountsTest, TheSettingsAccountRowSignsInAndOutAndFollowsTheGameServices) {
    // A phone with no player of the platform on it until the test names one.
    options.signedIn = false;
    LaunchOnline();
    const std::string device = AccountId();
    ASSERT_FALSE(device.empty());
    const Ref<SettingsWindowElement> row = ShownAccountRow();
    ASSERT_TRUE(row);
    const Ref<Button> signIn = row->Node().FindDescendant("SignIn")->GetComponent<Button>();
    const Ref<Button> signOut = row->Node().FindDescendant("SignOut")->GetComponent<Button>();
    const auto shows = [&](bool signedIn) {
        return std::get<bool>(row->GetDisplayedValue()) == signedIn && signOut->Node().ActiveSelf() == signedIn &&
               signIn->Node().ActiveSelf() == !signedIn;
    };
    const Ref<GameFlowSystem> flow = Systems::Get<GameFlowSystem>();
    const Ref<PlayFabLoginSystem> login = Systems::Get<PlayFabLoginSystem>();
    const auto pressAndWait = [&](const Ref<Button>& button) {
        button->Click();
        EXPECT_TRUE(Systems::Get<CanvasUISystem>()->GetWindowInstance<LockView>());
        Until([&] { return !Systems::Get<CanvasUISystem>()->GetWindowInstance<LockView>(); });
        EXPECT_TRUE(flow->IsSavingEnabled());
    };
    EXPECT_TRUE(shows(false));

    // No player on this computer: the sign-in fails, says so in the save, and gives the game back.
    pressAndWait(signIn);
    EXPECT_EQ(LinkedGameService(), -1);
    EXPECT_FALSE(login->IsLinked());
    EXPECT_TRUE(shows(false));

    SignInAs(options.profile, "g_ANNA1");
    pressAndWait(signIn);
    EXPECT_EQ(LinkedGameService(), 1);
    EXPECT_TRUE(login->IsLinked());
    EXPECT_TRUE(Systems::Get<DataPointSystem>()->HasAlias(DataPointSystem::GameServicesAliasKey));
    EXPECT_EQ(AccountId(), device);
    EXPECT_TRUE(shows(true));

    // The desktop cannot sign out of its game services: the account, its link and the progress stay as they are.
    const Playtest::Answer before = game->Run("state");
    pressAndWait(signOut);
    EXPECT_EQ(LinkedGameService(), 1);
    EXPECT_TRUE(Systems::Get<DataPointSystem>()->HasAlias(DataPointSystem::GameServicesAliasKey));
    EXPECT_EQ(AccountId(), device);
    EXPECT_EQ(game->Run("state")["levels"], before["levels"]);
    EXPECT_TRUE(shows(true));

    // A sign-out that lets go of the data unties the cloud save from the player, on the service as on the device.
    Await(Systems::Get<GameCenterServicesSystem>()->GameCenterLogout(true));
    EXPECT_FALSE(Systems::Get<DataPointSystem>()->HasAlias(DataPointSystem::GameServicesAliasKey));
    EXPECT_EQ(AccountId(), device);

    // What the row shows follows the game services' word, not the buttons.
    EventsManager::SendEvent(GameCenterServicesSystem::GameCenterLoggedOutEvent{});
    EXPECT_TRUE(shows(false));
    EventsManager::SendEvent(GameCenterServicesSystem::GameCenterLoggedInEvent{});
    EXPECT_TRUE(shows(true));
}

// Anna signs in from the settings on a phone whose own account knows nothing of her: the link meets her account, and
// the game starts again on it, with nothing left locked or unsaved.
TEST_F(AccountsTest, SigningInFromTheSettingsToAnAccountElsewhereStartsTheGameAgainOnIt) {
    // A phone with no player of the platform on it until the test names one.
    options.signedIn = false;
    StartStandalone();
    const std::filesystem::path home = options.profile;
    options.profile = home / "tablet";
    SignInAs(options.profile, "g_ANNA1");
    LaunchOnline();
    const std::string anna = AccountId();

    game.reset();
    options.profile = home / "phone";
    LaunchOnline();
    ASSERT_NE(AccountId(), anna);
    std::filesystem::copy_file(home / "tablet/game-services.json", options.profile / "game-services.json");
    const Ref<SettingsWindowElement> row = ShownAccountRow();
    ASSERT_TRUE(row);
    row->Node().FindDescendant("SignIn")->GetComponent<Button>()->Click();
    Until([&] { return AccountId() == anna; });
    UntilReadyOnline();
    EXPECT_EQ(AccountId(), anna);
    EXPECT_TRUE(Systems::Get<GameFlowSystem>()->IsSavingEnabled());
    EXPECT_FALSE(Systems::Get<CanvasUISystem>()->GetWindowInstance<LockView>());
    options.profile = home;
}

}  // namespace

// A launch with the service down plays on; once the service is back, the login and its link follow within a few
// seconds of play, not at the next periodic save minutes later, which left the player out of the cloud meanwhile.
TEST_F(AccountsTest, ALaunchWithTheServiceDownLogsInSoonAfterItIsBack) {
    StartStandalone();
    const int port = standalone->Port();
    standalone->Stop();
    Launch();
    UntilReadyOnline();
    const Playtest::Answer started = game->Run("state");
    ASSERT_EQ(started["cloud"], "offline");
    ASSERT_EQ(started["linked"], false);
    game->Run("wait 20");

    standalone = std::make_unique<Service>(Service::Options{
        .port = port, .dataFolder = options.profile / "standalone", .content = Service::ShippedContent()});
    standalone->Start();
    const double back = game->Run("state")["seconds"];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Saving pauses while the login changes the account under the save, and goes on after it.
    while (!Systems::Get<PlayFabLoginSystem>()->IsLinked() || !Systems::Get<GameFlowSystem>()->IsSavingEnabled()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the game never logged in";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        game->Wait(0.1);
    }
    EXPECT_LT(game->Run("state")["seconds"].get<double>() - back, 30) << "seconds of play before the login";
    EXPECT_TRUE(Systems::Get<PlayFabLoginSystem>()->IsLogged());
    EXPECT_EQ(game->Run("state")["linked"], true);
}
