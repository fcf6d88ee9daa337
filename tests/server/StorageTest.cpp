#include <gmock/gmock.h>

#include "server/storage/SqliteDatabase.h"
#include "server/support/ServiceFixture.h"

namespace {

using StorageTest = ServiceFixture;

TEST_F(StorageTest, AWriteThatFailsLeavesNothingBehind) {
    Storage::SqliteDatabase database(Folder() / "test.db");
    database.Write([](Storage::Transaction& t) { t.Execute("CREATE TABLE things (name TEXT)"); });
    EXPECT_THROW(database.Write([](Storage::Transaction& t) {
        t.Execute("INSERT INTO things VALUES (?)", {std::string("half")});
        throw std::runtime_error("cut");
    }),
                 std::runtime_error);
    database.Write([](Storage::Transaction& t) { t.Execute("INSERT INTO things VALUES (?)", {std::string("whole")}); });
    std::vector<Storage::Row> rows;
    database.Read([&](Storage::Transaction& t) { rows = t.Query("SELECT name FROM things"); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Storage::AsText(rows[0][0]), "whole");
}

TEST_F(StorageTest, TheDatabaseIsWriteAheadAndSynchronous) {
    Storage::SqliteDatabase database(Folder() / "test.db");
    database.Read([](Storage::Transaction& t) {
        EXPECT_EQ(Storage::AsText(t.QueryValue("PRAGMA journal_mode").value()), "wal");
        EXPECT_EQ(Storage::AsInteger(t.QueryValue("PRAGMA synchronous").value()), 2);
    });
}

}  // namespace
