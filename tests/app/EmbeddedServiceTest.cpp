/*
 * Launches the game with different service options and checks which service it ends up talking to.
 * A plain launch must bring up a service inside the process on loopback, with its certificate and
 * service.db in the profile folder, while offline and standalone launches must leave no service.db
 * there. The tests read the chosen endpoint from the engine's ServiceAddress and look into the
 * database directly through SQLite. Options have to be set before LaunchToReady, since the launch
 * acts on them.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/net/ServiceAddress.h"
#include "support/game/LaunchFixture.h"

namespace {

using testing::MatchesRegex;

class EmbeddedServiceTest : public LaunchFixture {
protected:
    // Rows of a table of the profile's service.db.
    int Count(const std::string& table) const {
        sqlite3* db = nullptr;
        // Stays -1 when opening, preparing or stepping fails, so a missing table is not mistaken
        // for an empty one, which gives 0.
        int count = -1;
        // Opened read-only without the create flag, so a missing file makes the open fail instead
        // of leaving an empty database behind.
        if (sqlite3_open_v2((options.profile / "service.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &statement, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW)
                count = sqlite3_column_int(statement, 0);
            sqlite3_finalize(statement);
        }
        // Closed after a failed open too, because SQLite may hand out a handle even then; closing
        // null does nothing.
        sqlite3_close(db);
        return count;
    }
};

TEST_F(EmbeddedServiceTest, APlainLaunchRunsTheServiceInTheDataFolder) {
    LaunchToReady();
    const ServiceAddress& address = Engine::Get<ServiceAddress>();
    EXPECT_THAT(address.baseUrl, MatchesRegex("https://127\\.0\\.0\\.1:[0-9]+"));
    EXPECT_THAT(address.timeServer, MatchesRegex("127\\.0\\.0\\.1:[0-9]+"));
    EXPECT_TRUE(std::filesystem::is_regular_file(address.trustedCertificate));
    EXPECT_EQ(address.trustedCertificate.parent_path(), options.profile);
    EXPECT_TRUE(std::filesystem::is_regular_file(options.profile / "service.db"));
}

TEST_F(EmbeddedServiceTest, EachLaunchStartsASessionOfTheOneAccountThatAFreshProfileGot) {
    for (int launch = 1; launch <= 2; ++launch) {
        LaunchToReady();
        // Both launches share one profile, so session rows add up to 1 and then 2 while the
        // account row stays single.
        EXPECT_EQ(Count("sessions"), launch) << "launch " << launch;
        EXPECT_EQ(Count("pf_accounts"), 1) << "launch " << launch;
    }
}

TEST_F(EmbeddedServiceTest, TheServiceStopsWithTheGame) {
    LaunchToReady();
    const std::string url = Engine::Get<ServiceAddress>().baseUrl;
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    game->Quit();
    game.reset();

    const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // With no listener left on the port, loopback refuses the connection and connect returns
    // nonzero.
    EXPECT_NE(::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(sock);
}

TEST_F(EmbeddedServiceTest, OfflineThereIsNone) {
    options.service = {"--offline"};
    LaunchToReady();
    EXPECT_TRUE(Engine::Get<ServiceAddress>().Offline());
    EXPECT_FALSE(std::filesystem::exists(options.profile / "service.db"));
}

TEST_F(EmbeddedServiceTest, AStandaloneOneIsTakenAsNamed) {
    const std::filesystem::path certificate = options.profile / "standalone.pem";
    // The content is no real certificate; the test checks just that the path is taken over.
    std::ofstream(certificate) << "-";
    options.service = {"--server", "https://127.0.0.1:8620/", "--trust", certificate.string()};
    LaunchToReady();
    const ServiceAddress& address = Engine::Get<ServiceAddress>();
    // The slash at the end of the option is dropped.
    EXPECT_EQ(address.baseUrl, "https://127.0.0.1:8620");
    EXPECT_EQ(address.trustedCertificate, certificate);
    EXPECT_FALSE(std::filesystem::exists(options.profile / "service.db"));
}

}  // namespace
