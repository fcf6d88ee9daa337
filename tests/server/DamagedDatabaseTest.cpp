#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <numeric>

#include "server/support/DamagedFile.h"
#include "server/support/DataPointCalls.h"

namespace {

using nlohmann::json;
using DamagedDatabaseTest = DataPointCalls;

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::filesystem::path> SetAside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("service.db.damaged-")) found.push_back(entry.path());
    }
    return found;
}

// A start over a database that SQLite cannot read makes a new one from what can still be read of it, and keeps the
// damaged file beside it, byte for byte; a whole one is opened as it is.
TEST_F(DamagedDatabaseTest, ADamagedDatabaseIsKeptAsideAndANewOneServes) {
    if (TestStorage::OnServer()) GTEST_SKIP() << "a server database is the server's to mend";
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        bool damaged;
        // Whether the account is sure to be read back.
        bool accountBack;
    };
    const std::vector<Case> cases = {
        {"untouched", [](std::string&) {}, false, true},
        // The pages behind the header are whole.
        {"header overwritten", [](std::string& bytes) { bytes.replace(0, 100, 100, '\x5a'); }, true, true},
        // Each page's list of cells is gone; the cells behind it are whole.
        {"pages overwritten",
         [](std::string& bytes) {
             for (std::size_t at = 4096 + 8; at < bytes.size(); at += 4096) bytes.replace(at, 64, 64, '\xa5');
         },
         true, true},
        {"cut short", [](std::string& bytes) { bytes.resize(4096 + 1000); }, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        for (const auto& aside : SetAside(Folder())) std::filesystem::remove(aside);
        const std::string before = LoginDevice("phone-of-anna").second;
        // A few more accounts, so that the database spans pages.
        for (int i = 0; i < 40; ++i) LoginDevice("device-" + std::to_string(i));
        TheService().Stop();
        std::string bytes = Contents(Folder() / "service.db");
        ASSERT_GT(bytes.size(), 2 * 4096u);
        test.damage(bytes);
        std::ofstream(Folder() / "service.db", std::ios::binary | std::ios::trunc) << bytes;

        Restart();
        const std::string after = LoginDevice("phone-of-anna").second;
        ASSERT_FALSE(after.empty()) << "the service answers";
        if (test.accountBack) EXPECT_EQ(after, before);
        const std::vector<std::filesystem::path> kept = SetAside(Folder());
        if (test.damaged) {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(Contents(kept.front()), bytes) << "the damaged file is kept as it was";
            EXPECT_EQ(std::filesystem::status(Folder() / "service.db").permissions() & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << "the new one is private";
            for (const char* scratch : {"service.db.rebuilt", "service.db.reading"})
                EXPECT_FALSE(std::filesystem::exists(Folder() / scratch)) << scratch;
        } else {
            EXPECT_TRUE(kept.empty());
        }
    }
}

constexpr int Events = 600;

// Events 1 to 600 of one install, enough to fill many pages.
void CollectEvents(ServiceClient& client) {
    for (int first = 1; first <= Events; first += 100) {
        json events = json::array();
        for (int id = first; id < first + 100; ++id)
            events.push_back({{"id", id},
                              {"name", "ad_impression"},
                              {"parameters", {{"placement", "wheel"}}},
                              {"time", 1799064000.0 + id}});
        const auto answer =
            client.Post("/collect/firebase", json{{"install", "a1"}, {"events", events}}.dump(), "application/json");
        ASSERT_EQ(answer.status, 200) << answer.body;
    }
}

// The ids of the events collected as they were sent.
std::vector<std::int64_t> CollectedIds(Storage::Database& database) {
    std::vector<std::int64_t> ids;
    database.Read([&](Storage::Transaction& transaction) {
        ids.clear();
        for (const Storage::Row& row :
             transaction.Query("SELECT id FROM collected_events WHERE parameters = '{\"placement\":\"wheel\"}' "
                               "AND name = 'ad_impression' ORDER BY id"))
            ids.push_back(Storage::AsInteger(row.at(0)));
    });
    return ids;
}

// One leaf of the collected events overwritten: its rows are the only ones lost, and the player's account and cloud
// document come back as they were.
TEST_F(DamagedDatabaseTest, OnlyTheRowsOfADamagedPageAreLost) {
    if (TestStorage::OnServer()) GTEST_SKIP() << "a server database is the server's to mend";
    const std::string anna = LoginDevice("phone-of-anna").second;
    const std::string session = StartSession();
    const std::string point = NewPoint(session);
    ASSERT_EQ(Write(session, point, {{"gold", 1234}}).at("Ss"), true);
    CollectEvents(Client());
    TheService().Stop();
    const auto leaves = DamagedFile::Leaves(Folder() / "service.db", "collected_events");
    ASSERT_GE(leaves.size(), 5u);
    const DamagedFile::Page damaged = leaves[leaves.size() / 2];
    DamagedFile::Overwrite(Folder() / "service.db", damaged.number);

    Restart();
    EXPECT_EQ(LoginDevice("phone-of-anna").second, anna);
    const json read = Call("GetDatapoint", session, {{"DataPoint", point}});
    EXPECT_EQ(read.at("Data").at("Contents").at("gold"), 1234) << read.dump();
    const std::vector<std::int64_t> ids = CollectedIds(*OpenDatabase());
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(Events - damaged.cells));
    // The lost ones are one run, the page's.
    std::vector<std::int64_t> lost;
    for (std::int64_t id = 1, at = 0; id <= Events; ++id) {
        if (at < static_cast<std::int64_t>(ids.size()) && ids[static_cast<std::size_t>(at)] == id)
            ++at;
        else
            lost.push_back(id);
    }
    ASSERT_FALSE(lost.empty());
    EXPECT_EQ(lost.back() - lost.front() + 1, damaged.cells);
}

// Every list of cells of the events' tree overwritten, and the inner page's link to its last leaf: SQLite reads none
// of them, yet every row stands whole on its page and comes back, the last leaf's too.
TEST_F(DamagedDatabaseTest, RowsBehindADamagedListOfCellsComeBack) {
    if (TestStorage::OnServer()) GTEST_SKIP() << "a server database is the server's to mend";
    CollectEvents(Client());
    TheService().Stop();
    const auto pages = DamagedFile::TreePages(Folder() / "service.db", "collected_events");
    ASSERT_GE(pages.size(), 3u) << "an inner page and its leaves";
    for (const DamagedFile::Page& page : pages) DamagedFile::OverwriteCellList(Folder() / "service.db", page.number);

    Restart();
    ASSERT_EQ(SetAside(Folder()).size(), 1u);
    std::vector<std::int64_t> all(Events);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(CollectedIds(*OpenDatabase()), all);
}

// Every row of the accounts lost, while their identities and sessions came back: a device still logs in to its
// account, which is then whole again under its id, with the time it was made, rather than no one's, unknown to the
// calls that ask for it.
TEST_F(DamagedDatabaseTest, AnAccountWhoseRowWasLostIsWholeAgainUnderItsId) {
    if (TestStorage::OnServer()) GTEST_SKIP() << "a server database is the server's to mend";
    const auto [ticket, anna] = LoginDevice("phone-of-anna");
    const json created = PlayFab("GetAccountInfo", json::object(), ticket).body["AccountInfo"]["Created"];
    for (int i = 0; i < 40; ++i) LoginDevice("device-" + std::to_string(i));
    TheService().Stop();
    const auto leaves = DamagedFile::Leaves(Folder() / "service.db", "pf_accounts");
    ASSERT_FALSE(leaves.empty());
    for (const DamagedFile::Page& leaf : leaves) DamagedFile::Overwrite(Folder() / "service.db", leaf.number);

    Restart();
    const auto [again, account] = LoginDevice("phone-of-anna");
    ASSERT_EQ(account, anna) << "her identity came back";
    EXPECT_EQ(PlayFab("GetAccountInfo", json::object(), again).body["AccountInfo"]["Created"], created);
    EXPECT_EQ(PlayFab("UpdateUserTitleDisplayName", {{"DisplayName", "Anna"}}, ticket).status, 200);
    const PlayFabAnswer profile =
        PlayFab("GetPlayerProfile", {{"PlayFabId", anna}, {"ProfileConstraints", {{"ShowDisplayName", true}}}}, again);
    EXPECT_EQ(profile.status, 200) << profile.body;
    EXPECT_EQ(profile.body["PlayerProfile"].value("DisplayName", ""), "Anna");
}

}  // namespace
