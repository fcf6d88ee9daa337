#include <gmock/gmock.h>
#include <sqlite3.h>

#include "engine/core/async/Worker.h"
#include "engine/net/ServiceAddress.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "server/Service.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {

// The journal as the game runs it, uploading to the real service on a free loopback port over a fresh folder.
class AnalyticsUploadTest : public EngineFixture {
protected:
    AnalyticsUploadTest() {
        options.dataFolder = Scratch() / "save";
        Restart();
        service.Start();
        UseService();
    }

    void UseService() {
        Engine::Get<ServiceAddress>() = {service.BaseUrl(), service.CertificateFile(), service.TimeServer()};
    }

    // Past the journal's pause, then until the network answered.
    bool WaitForUpload() {
        RunSeconds(6);
        return RunUntilAnswered([] { return Engine::Get<AnalyticsJournal>().IsUploaded(); });
    }
    // The journal tries again a while after a failed upload, counted from the frame on which the failure came back:
    // on a busy machine that may be late in the game's time, so the time run here spans several such pauses.
    bool WaitForUploadAfterAFailure() {
        for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
             !Engine::Get<AnalyticsJournal>().IsUploaded();) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Workers::WaitForAll();
            engine->RunFrame(0.1);
        }
        return true;
    }
    void Settle() {
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            RunFrames();
        }
    }

    // (outlet, name, id) of every collected event.
    std::vector<std::string> Collected() const {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        sqlite3_open_v2((Scratch() / "service" / "service.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT outlet, name, id FROM collected_events ORDER BY id", -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            rows.push_back(fmt::format("{} {} {}", reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                       reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                                       sqlite3_column_int64(statement, 2)));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }

    Service service{{.dataFolder = Scratch() / "service", .content = Service::ShippedContent()}};
};

TEST_F(AnalyticsUploadTest, UploadsWhatIsOnDiskOnceAcrossARestartAndAResend) {
    AnalyticsJournal& journal = Engine::Get<AnalyticsJournal>();
    journal.Record(AnalyticsJournal::Firebase, "rank_completed_1");
    journal.Record(AnalyticsJournal::DevToDev, "rank", {{"state", std::string("end")}, {"player_rank", 1}});
    journal.StartUploading();
    RunSeconds(6);
    Settle();
    EXPECT_TRUE(Collected().empty()) << "nothing is uploaded before it is saved";

    journal.TakeIntoSave();
    ASSERT_TRUE(Engine::Get<KeyValueStore>().Flush());
    ASSERT_TRUE(WaitForUpload());
    EXPECT_THAT(Collected(), testing::ElementsAre("firebase rank_completed_1 1", "devtodev rank 2"));

    // As a kill would, the run ends before the marks are saved: the next run sends both again, and the service keeps
    // them once.
    Engine::Get<KeyValueStore>().Close();
    engine.reset();
    Restart();
    UseService();
    AnalyticsJournal& again = Engine::Get<AnalyticsJournal>();
    EXPECT_FALSE(again.IsUploaded());
    again.Record(AnalyticsJournal::Facebook, "ad_revenue_0_10_usd");
    again.TakeIntoSave();
    ASSERT_TRUE(Engine::Get<KeyValueStore>().Flush());
    again.StartUploading();
    ASSERT_TRUE(WaitForUpload());
    EXPECT_THAT(Collected(), testing::ElementsAre("firebase rank_completed_1 1", "devtodev rank 2",
                                                  "facebook ad_revenue_0_10_usd 3"));
}

TEST_F(AnalyticsUploadTest, ABatchWaitsWhileTheServiceIsDownAndGoesOnceItIsBack) {
    service.Stop();
    AnalyticsJournal& journal = Engine::Get<AnalyticsJournal>();
    journal.Record(AnalyticsJournal::AppsFlyer, "Level_03", {{"value", 0.5}, {"first", true}});
    journal.TakeIntoSave();
    ASSERT_TRUE(Engine::Get<KeyValueStore>().Flush());
    journal.StartUploading();
    Settle();
    EXPECT_FALSE(journal.IsUploaded());

    service.Start();
    UseService();
    ASSERT_TRUE(WaitForUploadAfterAFailure());
    EXPECT_THAT(Collected(), testing::ElementsAre("appsflyer Level_03 1"));
}

TEST_F(AnalyticsUploadTest, ADamagedInstallIdIsMadeAnewAndTheEventsStillGo) {
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    store.SetString("AnalyticsJournalInstall",
                    "\x92\xff"
                    " damaged");
    AnalyticsJournal& journal = Engine::Get<AnalyticsJournal>();
    journal.Record(AnalyticsJournal::Firebase, "rank_completed_1");
    journal.TakeIntoSave();
    ASSERT_TRUE(store.Flush());
    journal.StartUploading();
    ASSERT_TRUE(WaitForUpload());
    EXPECT_THAT(Collected(), testing::ElementsAre("firebase rank_completed_1 1"));
    EXPECT_THAT(store.GetString("AnalyticsJournalInstall"), testing::MatchesRegex("[0-9a-f]{32}"));
}

}  // namespace
