/*
 * Drives the start of the iOS cloud data container through `CloudIdStorageSystem`, once with a
 * cloud save service configured and once without. The fixture puts the player's file in place and
 * starts collecting log lines before a test ships its configuration, starts the core and asks for
 * the container. Results are read from the returned tasks and from the collected lines.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "backend/BackendTypes.h"
#include "backend/game/CloudIdStorageSystem.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "flow/GameFlowErrors.h"
#include "framework/systems/Systems.h"
#include "sdk/SdkFixture.h"
#include "sdk/cloudsave/CloudContainers.h"
#include "sdk/data/IDataService.h"

namespace {

std::string Config(bool withStore) { return CloudContainersConfig(withStore ? WithCloudSaveService : ""); }

// The second cloud container, over the saved game of the phone's game-services player.
class CloudIdStorageTest : public SdkFixture {
protected:
    CloudIdStorageTest() {
        RegisterBackendTypes(TypeRegistry::Current());
        // The stream below creates the file but no missing folders.
        std::filesystem::create_directories(options.dataFolder);
        std::ofstream(options.dataFolder / "game-services.json") << R"({"playerId": "g_ANNA"})";
        listening = EngineLog::Listen([this](LogLevel, std::string_view line) {
            // Other log lines are dropped, so a test can list exactly the lines that one call
            // writes.
            if (line.find("Cloud Data") != std::string_view::npos) log.emplace_back(line);
        });
    }
    static Ref<CloudIdStorageSystem> Storage() { return Systems::Get<CloudIdStorageSystem>(); }
    bool Finished(const Task<>& task) {
        return RunUntil([&] { return task.IsCompleted(); });
    }

    std::vector<std::string> log;
    // Declared after `log`, so it is destroyed first: its callback appends to that vector.
    Subscription listening;
};

TEST_F(CloudIdStorageTest, TheContainerStartsOnceForEveryCallThatWaits) {
    ShipConfig(Config(true));
    ASSERT_TRUE(StartCore());
    const Task<> first = Storage()->InitCloudDataContainer();
    // Asked for before the first task is waited on.
    const Task<> second = Storage()->InitCloudDataContainer();
    ASSERT_TRUE(Finished(first));
    ASSERT_TRUE(Finished(second));
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_TRUE(second.IsSucceeded());
    EXPECT_TRUE(Core::Data()->IsContainerInitialized(CloudIdStorageSystem::IOS_CLOUD_DATA_CONTAINER));

    log.clear();
    const Task<> again = Storage()->InitCloudDataContainer();
    // Checked without running any frames: the task must already be complete when the call returns.
    EXPECT_TRUE(again.IsSucceeded()) << "at once";
    EXPECT_THAT(log, testing::ElementsAre(testing::HasSubstr("Cloud Data - Init"),
                                          testing::HasSubstr("Cloud Data Init - DONE")));
}

TEST_F(CloudIdStorageTest, WithoutTheStoreTheStartFailsAsAStartUpStepDoes) {
    ShipConfig(Config(false));
    ASSERT_TRUE(StartCore());
    const Task<> started = Storage()->InitCloudDataContainer();
    ASSERT_TRUE(Finished(started));
    TakeErrors();
    try {
        // Throws the task's failure; the line after it runs only if the start succeeded.
        started.Result();
        ADD_FAILURE() << "it succeeded";
    } catch (const GameFlowErrorException& error) {
        EXPECT_EQ(error.Error, GameFlowErrors::DataCloudInitError);
    }
    EXPECT_THAT(log, testing::Contains(testing::HasSubstr("Cloud Data Init - FAIL")));
}

}  // namespace
