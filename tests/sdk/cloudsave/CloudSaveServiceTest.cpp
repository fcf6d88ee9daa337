#include <gmock/gmock.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/codec/Compression.h"
#include "platform/gameservices/GameServicesPlatform.h"
#include "platform/gameservices/SavedGamesPlatform.h"
#include "sdk/SdkFixture.h"
#include "sdk/cloudsave/AndroidCloudSaveService.h"
#include "sdk/cloudsave/CloudContainers.h"
#include "sdk/cloudsave/CloudSaveDataProvider.h"
#include "sdk/cloudsave/CloudSaveUtility.h"
#include "sdk/data/IDataService.h"

namespace {

using namespace Helvanta;
using CloudDataProvider::CloudSaveDataProvider;
using CloudSave::Android::AndroidCloudSaveService;
using CloudSaveInterface::CloudMap;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* Profile = "TarnwelCloudCache";

std::string Config(std::string_view extra = "") { return CloudContainersConfig(WithCloudSaveService, extra); }

// The phone of one player, whose saved games the platform keeps in the profile.
class CloudSaveServiceTest : public SdkFixture {
protected:
    CloudSaveServiceTest() {
        std::filesystem::create_directories(options.dataFolder);
        std::ofstream(options.dataFolder / "game-services.json") << R"({"playerId": "g_ANNA"})";
    }

    static SavedGamesPlatform& SavedGames() { return Engine::Get<SavedGamesPlatform>(); }

    Ref<AndroidCloudSaveService> Start(std::string_view extra = "") {
        ShipConfig(Config(extra));
        EXPECT_TRUE(StartCore());
        const Ref<AndroidCloudSaveService> service = Core::GetService<AndroidCloudSaveService>();
        EXPECT_TRUE(service);
        return service;
    }
    Ref<AndroidCloudSaveService> StartReady(std::string_view extra = "") {
        const Ref<AndroidCloudSaveService> service = Start(extra);
        EXPECT_TRUE(RunUntil([&] { return service->IsReady(); }));
        return service;
    }
    bool Commit(AndroidCloudSaveService& service) {
        const Task<bool> committed = service.SaveAsync();
        EXPECT_TRUE(RunUntil([&] { return committed.IsCompleted(); }));
        return committed.Result();
    }
    static CloudMap Cloud() { return CloudSave::CloudSaveUtility::ReadBinary(SavedGames().Stored(Profile).value()); }
};

TEST_F(CloudSaveServiceTest, TheMapOutlivesARelaunchInTheSavedGame) {
    Ref<AndroidCloudSaveService> service = StartReady();
    EXPECT_TRUE(service->IsRead());
    EXPECT_THAT(service->GetAllKeys(), testing::IsEmpty()) << "a fresh saved game";
    service->SetString("name", "");
    service->SetInt("rank", 7);
    service->SetFloat("volume", 0.5f);
    service->SetBytes("raw", {0, 255});
    ASSERT_TRUE(Commit(*service));
    ASSERT_TRUE(Commit(*service)) << "a commit closes the saved game; the next one opens it again";

    Relaunch();
    service = StartReady();
    EXPECT_THAT(service->GetAllKeys(), ElementsAre("name", "rank", "raw", "volume"));
    EXPECT_EQ(service->GetString("name", "default"), "") << "an empty text is a value";
    EXPECT_EQ(service->GetInt("rank", 0), 7);
    EXPECT_EQ(service->GetFloat("volume", 0), 0.5f);
    EXPECT_EQ(service->GetBytes("raw"), (CloudSaveInterface::CloudBytes{0, 255}));
    EXPECT_EQ(service->GetInt("name", 3), 3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Cannot cast value of name to Int32")));
    EXPECT_EQ(service->GetInt("missing", 4), 4);
}

TEST_F(CloudSaveServiceTest, PayloadsAreDeflatedOrUtf16TextByTheMode) {
    EXPECT_EQ(CloudSave::CloudSaveUtility::WriteBinary({}), Compression::Deflate({}));
    const CloudMap map = {{"a", std::string("é")}, {"n", 3}, {"x", 0.25f}};
    EXPECT_EQ(CloudSave::CloudSaveUtility::ReadBinary(CloudSave::CloudSaveUtility::WriteBinary(map)), map);
    const std::string compatible = CloudSave::CloudSaveUtility::WriteCompatible({{"a", std::string("b")}});
    EXPECT_EQ(compatible, std::string("{\0\"\0a\0\"\0:\0\"\0b\0\"\0}\0", 18));
    EXPECT_EQ(CloudSave::CloudSaveUtility::ReadCompatible(CloudSave::CloudSaveUtility::WriteCompatible(map)), map);
    EXPECT_THROW(CloudSave::CloudSaveUtility::ReadCompatible(compatible.substr(1)), DataError);

    const Ref<AndroidCloudSaveService> service = StartReady(R"(, "cloudsave": {"useQVSDKAndroidProfile": true})");
    service->SetString("a", "b");
    ASSERT_TRUE(Commit(*service));
    EXPECT_EQ(SavedGames().Stored("cloudsave"), compatible);
}

TEST_F(CloudSaveServiceTest, AFailedReadNeverLetsAnEmptyMapOverTheCloudsData) {
    {
        const Ref<AndroidCloudSaveService> service = StartReady();
        service->SetInt("rank", 7);
        service->SetString("company", "big");
        ASSERT_TRUE(Commit(*service));
    }
    Relaunch();
    SavedGames().FailNext(SavedGamesPlatform::Call::Read, SavedGameStatus::TimeoutError, 2);
    const Ref<AndroidCloudSaveService> service = StartReady();
    EXPECT_FALSE(service->IsRead());
    EXPECT_FALSE(TakeErrors().empty());
    service->SetInt("rank", 8);
    service->RemoveKey("gone");
    EXPECT_FALSE(Commit(*service)) << "the read before it failed again";
    TakeErrors();
    EXPECT_EQ(Cloud(), (CloudMap{{"company", std::string("big")}, {"rank", 7}}));

    EXPECT_TRUE(Commit(*service)) << "now that it is read";
    EXPECT_TRUE(service->IsRead());
    EXPECT_EQ(Cloud(), (CloudMap{{"company", std::string("big")}, {"rank", 8}}))
        << "the device's write over the cloud's";
}

TEST_F(CloudSaveServiceTest, WithoutASignedInPlayerTheStoreFailsAndServesDefaults) {
    // A player who signed out of the phone's game services.
    std::filesystem::remove(options.dataFolder / "game-services.json");
    options.arguments.emplace_back(GameServicesPlatform::SignedOutArgument);
    Relaunch();
    const Ref<AndroidCloudSaveService> service = Start();
    RunFrames(10);
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Google Play Games login failed")));
    EXPECT_FALSE(service->IsCloudAvailable());
    service->SetInt("rank", 1);
    EXPECT_EQ(service->GetInt("rank", 5), 5);
    EXPECT_FALSE(Commit(*service));
    EXPECT_FALSE(SavedGames().Stored(Profile));

    bool initialized = false;
    Core::Data()->InitializeDataContainer("iOSCloud",
                                          [&](const Data::DataResult& result) { initialized = result->IsSuccess(); });
    RunFrames(3);
    EXPECT_FALSE(initialized) << "the container waits for a ready store";
}

// The container over the store, as the data layer sees it.
class CloudSaveProviderTest : public CloudSaveServiceTest {
protected:
    std::shared_ptr<CloudSaveDataProvider> Provider(const std::string& dataIdentifier = "3") {
        auto provider = std::make_shared<CloudSaveDataProvider>();
        provider->SetDataIdentifier(dataIdentifier);
        bool ready = false;
        provider->Initialize([&](const Data::DataResult& result) { ready = result->IsSuccess(); });
        EXPECT_TRUE(RunUntil([&] { return ready; }));
        return provider;
    }
};

TEST_F(CloudSaveProviderTest, TheProviderListsItsKeysInTheMapItself) {
    const Ref<AndroidCloudSaveService> service = StartReady();
    const auto provider = Provider();
    EXPECT_THAT(provider->GetAllDataKeys(), testing::IsEmpty());
    provider->SetString("gold", "5");
    EXPECT_EQ(service->GetString("cloud_data_provider_keys", ""), R"(["gold"])");
    service->SetString("cloud_data_provider_keys", "no_provider_keys");
    provider->SetString("gold", "6");
    EXPECT_EQ(service->GetString("cloud_data_provider_keys", ""), "no_provider_keys") << "a listed key: no rewrite";
    EXPECT_THAT(provider->GetAllDataKeys(), testing::IsEmpty()) << "that text counts as no list";
    provider->SetString("gems", "1");
    provider->DeleteKey("gold");
    EXPECT_EQ(service->GetString("cloud_data_provider_keys", ""), R"(["gems"])");
    EXPECT_EQ(service->GetString("gold", "none"), "none") << "deleted from the map even though it was not listed";

    bool persisted = false;
    provider->SaveProperty("gems", [&](const Data::DataResult& result) { persisted = result->IsSuccess(); });
    EXPECT_TRUE(RunUntil([&] { return persisted; }));
    EXPECT_EQ(Cloud().size(), 2u) << "one key persisted is the whole map committed";
}

TEST_F(CloudSaveProviderTest, TheOlderListIsKeysJoinedBySemicolons) {
    const Ref<AndroidCloudSaveService> service =
        StartReady(R"(, "clouddataprovider": {"useLegacyMetadataIfAvailable": true})");
    const auto provider = Provider("9");
    provider->SetString("a", "1");
    provider->SetString("b", "2");
    EXPECT_EQ(service->GetString("dict_formatter_meta_9", ""), "a;b");
    service->SetString("dict_formatter_meta_9", "a;;b");
    EXPECT_THAT(provider->GetAllDataKeys(), ElementsAre("a", "", "b"));
}

TEST_F(CloudSaveProviderTest, AConflictOffersThisDevicesVersionAgainstTheCloudsAndRestartsOnlyForTheCloud) {
    const std::string cloud = CloudSave::CloudSaveUtility::WriteBinary({{"gold", std::string("100")}});
    const std::string device = CloudSave::CloudSaveUtility::WriteBinary({{"gold", std::string("7")}});
    for (const bool takeCloud : {true, false}) {
        SCOPED_TRACE(takeCloud ? "the cloud's" : "this device's");
        Relaunch();
        SavedGames().StageUnmergedVersion(Profile, device);
        std::filesystem::create_directories(options.dataFolder / "saved-games/g_ANNA");
        std::ofstream(options.dataFolder / "saved-games/g_ANNA" / Profile, std::ios::binary) << cloud;

        const Ref<AndroidCloudSaveService> service = Start();
        auto provider = std::make_shared<CloudSaveDataProvider>();
        provider->SetDataIdentifier("3");
        std::vector<std::pair<bool, std::string>> finished;
        std::string current, alternative;
        const Subscription onConflict = provider->DataUpdateConflict().Subscribe(
            [&](const Data::ConflictingProvidersByProfile& sides, const Data::ConflictActions& actions) {
                const auto& pair = sides.at(Profile);
                auto& now = dynamic_cast<CloudDataProvider::DummyReadOnlyProvider&>(*pair.CurrentDataProvider);
                auto& other = dynamic_cast<CloudDataProvider::DummyReadOnlyProvider&>(*pair.AlternativeDataProvider);
                current = now.GetString("gold");
                alternative = other.GetString("gold");
                now.SetString("gold", "1");
                EXPECT_EQ(now.GetString("gold"), "7") << "read-only";
                takeCloud ? actions.useAlternative() : actions.useCurrent();
            });
        const Subscription onFinished = provider->DataConflictResolutionFinished().Subscribe(
            [&](bool restart, const std::string& error) { finished.emplace_back(restart, error); });
        provider->Initialize({});
        EXPECT_TRUE(RunUntil([&] { return service->IsReady(); }));
        EXPECT_EQ(current, "7");
        EXPECT_EQ(alternative, "100");
        EXPECT_THAT(finished, ElementsAre(std::pair(takeCloud, std::string())));
        EXPECT_EQ(service->GetString("gold", ""), takeCloud ? "100" : "7");
        EXPECT_EQ(SavedGames().Stored(Profile), takeCloud ? cloud : device);
    }
}

TEST_F(CloudSaveProviderTest, AConflictThatNobodyTakesUpWithinTwoSecondsStaysOpen) {
    SavedGames().StageUnmergedVersion(Profile, CloudSave::CloudSaveUtility::WriteBinary({}));
    const Ref<AndroidCloudSaveService> service = Start();
    RunUntil([] { return false; }, 3);
    EXPECT_FALSE(service->IsReady());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("without event subscription")));
}

}  // namespace
