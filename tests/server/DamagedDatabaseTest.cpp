#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "server/support/ServiceFixture.h"

namespace {

using DamagedDatabaseTest = ServiceFixture;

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

// A start over a database that SQLite cannot read makes a new one and keeps the damaged file beside it, byte for byte;
// a whole one is opened as it is.
TEST_F(DamagedDatabaseTest, ADamagedDatabaseIsKeptAsideAndANewOneServes) {
    if (TestStorage::OnServer()) GTEST_SKIP() << "a server database is the server's to mend";
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        bool damaged;
    };
    const std::vector<Case> cases = {
        {"untouched", [](std::string&) {}, false},
        {"header overwritten", [](std::string& bytes) { bytes.replace(0, 100, 100, '\x5a'); }, true},
        {"pages overwritten",
         [](std::string& bytes) {
             for (std::size_t at = 4096 + 8; at < bytes.size(); at += 4096) bytes.replace(at, 64, 64, '\xa5');
         },
         true},
        {"cut short", [](std::string& bytes) { bytes.resize(4096 + 1000); }, true},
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
        const std::vector<std::filesystem::path> kept = SetAside(Folder());
        if (test.damaged) {
            EXPECT_NE(after, before) << "a new database, where the account is not known";
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(Contents(kept.front()), bytes) << "the damaged file is kept as it was";
            EXPECT_EQ(std::filesystem::status(Folder() / "service.db").permissions() & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << "the new one is private";
        } else {
            EXPECT_EQ(after, before);
            EXPECT_TRUE(kept.empty());
        }
    }
}

}  // namespace
