#include <gmock/gmock.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "server/storage/SqliteDatabase.h"
#include "server/support/ServiceFixture.h"

namespace {

using StorageTest = ServiceFixture;

TEST_F(StorageTest, AWriteThatFailsLeavesNothingBehind) {
    const auto database = OpenDatabase();
    database->Write([](Storage::Transaction& t) { t.Execute("CREATE TABLE things (name TEXT)"); });
    EXPECT_THROW(database->Write([](Storage::Transaction& t) {
        t.Execute("INSERT INTO things VALUES (?)", {std::string("half")});
        throw std::runtime_error("cut");
    }),
                 std::runtime_error);
    database->Write(
        [](Storage::Transaction& t) { t.Execute("INSERT INTO things VALUES (?)", {std::string("whole")}); });
    std::vector<Storage::Row> rows;
    database->Read([&](Storage::Transaction& t) { rows = t.Query("SELECT name FROM things"); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Storage::AsText(rows[0][0]), "whole");
}

// A statement that gives no rows may reach the database only with the next one or with the commit; when the database
// refuses it, the write still fails at once and leaves nothing behind, whether a query or the commit came next.
TEST_F(StorageTest, AStatementTheDatabaseRefusesFailsItsWrite) {
    const auto database = OpenDatabase();
    database->Write([](Storage::Transaction& t) { t.Execute("CREATE TABLE things (name TEXT NOT NULL)"); });
    for (const bool queryAfter : {false, true}) {
        bool wentOn = false;
        EXPECT_THROW(database->Write([&](Storage::Transaction& t) {
            t.Execute("INSERT INTO things VALUES (?)", {std::string("before")});
            t.Execute("INSERT INTO things VALUES (?)", {nullptr});
            if (queryAfter) {
                t.Query("SELECT name FROM things");
                wentOn = true;
            }
        }),
                     std::runtime_error)
            << (queryAfter ? "refused before a query" : "refused before the commit");
        EXPECT_FALSE(wentOn);
    }
    database->Read([&](Storage::Transaction& t) {
        EXPECT_EQ(Storage::AsInteger(t.QueryValue("SELECT count(*) FROM things").value()), 0);
    });
}

// Writers that come at once, some of them failing: each sees what the ones before it wrote, lands whole or leaves
// nothing, and one failing takes nothing from the others (SQLite commits a crowd of writers together).
TEST_F(StorageTest, WritersAtOnceEachLandWholeOrLeaveNothing) {
    const auto database = OpenDatabase();
    database->Write([](Storage::Transaction& t) {
        t.Execute("CREATE TABLE counter (n BIGINT)");
        t.Execute("INSERT INTO counter (n) VALUES (0)");
        t.Execute("CREATE TABLE marks (who TEXT)");
    });
    constexpr int Threads = 24, Writes = 25;
    std::atomic<int> refused = 0;
    std::vector<std::thread> writers;
    for (int thread = 0; thread < Threads; ++thread)
        writers.emplace_back([&, thread] {
            for (int write = 0; write < Writes; ++write) {
                try {
                    database->Write([&](Storage::Transaction& t) {
                        t.Execute("UPDATE counter SET n = n");
                        const std::int64_t seen = Storage::AsInteger(t.QueryValue("SELECT n FROM counter").value());
                        t.Execute("UPDATE counter SET n = ?", {seen + 1});
                        t.Execute("INSERT INTO marks (who) VALUES (?)", {std::to_string(thread)});
                        if ((thread + write) % 4 == 0) throw std::runtime_error("refused halfway");
                    });
                } catch (const std::runtime_error&) {
                    ++refused;
                }
            }
        });
    for (std::thread& writer : writers) writer.join();
    const std::int64_t landed = Threads * Writes - refused;
    ASSERT_GT(refused, 0);
    database->Read([&](Storage::Transaction& t) {
        EXPECT_EQ(Storage::AsInteger(t.QueryValue("SELECT n FROM counter").value()), landed);
        EXPECT_EQ(Storage::AsInteger(t.QueryValue("SELECT count(*) FROM marks").value()), landed);
    });
}

// What comes back is what went in, whichever database keeps it: whole numbers past 32 bits, text with quotes and
// question marks (which are no placeholders there), bytes that are no text, and nothing.
TEST_F(StorageTest, ValuesComeBackAsTheyWent) {
    const auto database = OpenDatabase();
    const std::string bytes("\0\xff\x01 gz", 6);
    database->Write([&](Storage::Transaction& t) {
        t.Execute("CREATE TABLE kept (n BIGINT, r DOUBLE PRECISION, s TEXT, b BYTEA, z TEXT)");
        t.Execute("INSERT INTO kept (n, r, s, b, z) VALUES (?, ?, ?, ?, ?)",
                  {std::int64_t{-9'007'199'254'740'993}, 0.1, std::string("it's 'a' \"b\" ?"), Storage::Bytes{bytes},
                   nullptr});
    });
    database->Read([&](Storage::Transaction& t) {
        const Storage::Row row =
            t.Query("SELECT n, r, s, b, z, '?', count(*), sum(n) FROM kept GROUP BY n, r, s, b, z").at(0);
        EXPECT_EQ(std::get<std::int64_t>(row[0]), -9'007'199'254'740'993);
        EXPECT_EQ(std::get<double>(row[1]), 0.1);
        EXPECT_EQ(std::get<std::string>(row[2]), "it's 'a' \"b\" ?");
        EXPECT_EQ(std::get<Storage::Bytes>(row[3]).data, bytes);
        EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(row[4]));
        EXPECT_EQ(Storage::AsText(row[5]), "?");
        EXPECT_EQ(Storage::AsInteger(row[6]), 1);
        EXPECT_EQ(Storage::AsInteger(row[7]), -9'007'199'254'740'993);
        EXPECT_TRUE(t.HasColumn("kept", "b"));
        EXPECT_FALSE(t.HasColumn("kept", "nothing"));
    });
}

// A commit is on the disk before it returns; on a server database each statement of a writer sees what others
// committed before it, so that a row it locks holds the latest.
TEST_F(StorageTest, CommitsAreDurableAndWritersTakeTurns) {
    const auto database = OpenDatabase();
    database->Write([&](Storage::Transaction& t) {
        if (TestStorage::OnServer()) {
            EXPECT_EQ(Storage::AsText(t.QueryValue("SHOW transaction_isolation").value()), "read committed");
        } else {
            EXPECT_EQ(Storage::AsText(t.QueryValue("PRAGMA journal_mode").value()), "wal");
            EXPECT_EQ(Storage::AsInteger(t.QueryValue("PRAGMA synchronous").value()), 2);
        }
    });
}

// A database server may drop a connection while it waits in the pool (the server restarted, or its administrator
// ended it): the next request takes a new one instead of failing on the dropped one.
TEST_F(StorageTest, AConnectionThatTheServerDroppedMeanwhileIsNotUsedAgain) {
    if (!TestStorage::OnServer()) GTEST_SKIP() << "a file has no connections to drop";
    const auto database = OpenDatabase();
    const auto server = OpenDatabase();
    const auto backendOf = [](Storage::Database& of) {
        std::int64_t pid = 0;
        of.Read([&](Storage::Transaction& t) { pid = Storage::AsInteger(*t.QueryValue("SELECT pg_backend_pid()")); });
        return pid;
    };
    for (const bool writes : {false, true}) {
        SCOPED_TRACE(writes ? "a write after it" : "a read after it");
        const std::int64_t pooled = backendOf(*database);
        server->Write(
            [&](Storage::Transaction& t) { t.Query("SELECT pg_terminate_backend(CAST(? AS INTEGER))", {pooled}); });
        for (int wait = 0; wait < 100; ++wait) {
            std::int64_t left = 0;
            server->Read([&](Storage::Transaction& t) {
                left =
                    Storage::AsInteger(*t.QueryValue("SELECT count(*) FROM pg_stat_activity WHERE pid = ?", {pooled}));
            });
            if (left == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_NO_THROW(writes ? database->Write([](Storage::Transaction& t) {
            t.Execute("CREATE TABLE IF NOT EXISTS things (n BIGINT)");
        })
                               : database->Read([](Storage::Transaction& t) { t.Query("SELECT 1"); }));
        EXPECT_NE(backendOf(*database), pooled);
    }
}

// The thread that copies the journal back into the file ends with its connection once the journal is all back,
// instead of keeping it and its caches for as long as the service runs; and another copies when the journal grows long
// again. A row of that size takes a page of its own, so each rewrite adds some forty pages to the journal.
TEST_F(StorageTest, TheJournalsCopierKeepsNoConnectionBetweenCopies) {
    if (TestStorage::OnServer()) GTEST_SKIP() << "a server keeps its journal itself";
    const std::filesystem::path file = Folder() / "copied.db";
    Storage::SqliteDatabase database(file);
    database.Write([](Storage::Transaction& t) { t.Execute("CREATE TABLE things (data BLOB)"); });
    constexpr int Rows = 40, RowBytes = 3000;
    const auto rewrite = [&] {
        database.Write([](Storage::Transaction& t) { t.Execute("UPDATE things SET data = randomblob(3000)"); });
    };
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round == 1 ? "the first copy" : "the next");
        database.Write([](Storage::Transaction& t) {
            for (int row = 0; row < Rows; ++row) t.Execute("INSERT INTO things VALUES (randomblob(3000))");
        });
        rewrite();
        // The journal is short yet: nothing but the pool's connection is open.
        const sqlite3_int64 before = sqlite3_memory_used();
        ASSERT_GT(before, 0) << "SQLite counts no memory";
        const auto copiedBack = [&] {
            return std::filesystem::file_size(file) >= static_cast<std::uintmax_t>(round * Rows * RowBytes);
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!copiedBack() || sqlite3_memory_used() > before + 16 * 1024) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline)
                << (copiedBack() ? "the copier still holds " + std::to_string(sqlite3_memory_used() - before) + " bytes"
                                 : std::string("the journal is not copied back"));
            rewrite();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

}  // namespace
