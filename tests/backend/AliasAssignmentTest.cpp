/*
 * Runs the SDK core against a real service in the same process and checks which data point a
 * player's identity leads to after it is assigned to this device's containers. Launch ships the
 * configuration, starts the core, waits for the player's login and listens for conflicts. A test
 * may then let a second device claim the identity through OtherDeviceHolds, assign it here, and
 * ask the service through HolderOf who has it. Answers arrive by callback while frames run, so the
 * helpers run frames until the callback has been heard.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/SdkFixture.h"
#include "sdk/data/IDataService.h"
#include "sdk/data/conflicts/DataConflict.h"
#include "sdk/datapoints/CachedDataPointDataProvider.h"
#include "sdk/datapoints/DataPointService.h"
#include "sdk/gameservices/IGameServicesService.h"
#include "server/Service.h"
#include "support/LoopbackServer.h"

namespace {

using namespace Helvanta;
using Helvanta::DataPoints::AliasParameters;
using Helvanta::DataPoints::CachedDataPointDataProvider;
using Helvanta::DataPoints::DataPointAliasParameters;
using Helvanta::DataPoints::DataPointClient;
using Helvanta::DataPoints::DataPointResponse;
using Helvanta::DataPoints::DataPointService;

// Two cloud containers of the cached kind, which start on the device alone: saving to the server is off until the
// player links an identity. `{profiles}` is where a test puts the data service's profiles.
constexpr std::string_view ConfigTemplate = R"({
    "servicesFacade": {"servicesConfig": {"updateHostServiceType": "Helvanta.UpdateHostService"}},
    "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"},
    "gameHostClient": {"currentVersion": 1, "webRequestType": "Helvanta.GameHost.GameHostEngineWebRequest",
        "serverEndpointUrlFormat": "{service}/api/{0}", "authenticationStringFormat": "#{0}:{1}!",
        "authenticationSecretKey": "m643xZoNoVe+GSDp5GG%N?Xk1/MX9~Z", "randomStringLength": 16,
        "startSessionOnInitialize": false},
    "data": {"defaultLocalDataContainerKey": "Local", "dataContainers": [
        {"key": "Local", "uniqueDataIdentifier": "0", "dataContainerDefinitionHistory": [{
            "providerTypeName": "Helvanta.Data.PlayerPrefsDataProvider",
            "formatterTypeName": "Helvanta.Data.StringContainerToDictionaryProviderFormatter",
            "dataSerializerTypeName": "Helvanta.Data.Serialization.BinaryDataSerializer"}]},
        {"key": "Club", "uniqueDataIdentifier": "1", "dataContainerDefinitionHistory": [{
            "providerTypeName": "Helvanta.DataPoints.CachedDataPointDataProvider",
            "formatterTypeName": "Helvanta.Data.StringContainerToDictionaryProviderFormatter",
            "dataSerializerTypeName": "Helvanta.Data.Serialization.BinaryDataSerializer"}]},
        {"key": "Event", "uniqueDataIdentifier": "2", "dataContainerDefinitionHistory": [{
            "providerTypeName": "Helvanta.DataPoints.CachedDataPointDataProvider",
            "formatterTypeName": "Helvanta.Data.StringContainerToDictionaryProviderFormatter",
            "dataSerializerTypeName": "Helvanta.Data.Serialization.BinaryDataSerializer"}]}]{profiles}},
    "dataPointService": {"currentVersion": 1, "dataPointClientConfiguration": {"uniqueAppId": "lurvan-nights"},
        "defaultAliasingServiceKey": "GameServices", "aliasingServices": [{"key": "GameServices",
        "dataPointAliasingServiceType": "Helvanta.DataPoints.Aliasing.GameServicesDataPointAliasingService"}],
        "cachedDataPointDataProviderConfiguration": {"defaultSaveToServer": false}}
})";

// The assignment of the player's identity to this device's containers, against the real service, while another
// device of the same player may hold the identity already.
class AliasAssignmentTest : public SdkFixture {
protected:
    // The service runs and the player's id is on disk before a test calls Launch, which needs the
    // service's address and waits for that player to be logged in.
    AliasAssignmentTest() {
        service = std::make_unique<Service>(
            Service::Options{.dataFolder = Scratch() / "service", .content = Service::ShippedContent()});
        service->Start();
        std::filesystem::create_directories(options.dataFolder);
        std::ofstream(options.dataFolder / "game-services.json") << R"({"playerId": "g_ANNA"})";
    }
    ~AliasAssignmentTest() override {
        if (service) service->Stop();
    }

    // Puts `profiles` in place of the ten characters of the placeholder. The placeholder follows
    // the closing bracket of the container list, so a text that is not empty must begin with a
    // comma, as in `, "profiles": [...]`.
    void Launch(std::string_view profiles = "") {
        std::string config(ConfigTemplate);
        config.replace(config.find("{profiles}"), 10, profiles);
        ShipConfig(config);
        Engine::Get<ServiceAddress>() = {.baseUrl = service->BaseUrl(),
                                         .trustedCertificate = service->CertificateFile()};
        ASSERT_TRUE(StartCore());
        const auto games = Core::GetService<GameServices::IGameServicesService>();
        // The identity to assign is that of the logged-in player, so no test goes on before the
        // login.
        ASSERT_TRUE(RunUntil([&] { return games->IsLoggedIn(); }));
        // Each conflict is counted, even when no handler is set. Because onConflict is looked up
        // at the time of the conflict, a test can set or change it after Launch.
        conflicts +=
            Core::Data()->DataConflict().Subscribe([this](const std::shared_ptr<Data::DataConflict>& conflict) {
                ++conflictsSeen;
                if (onConflict) onConflict(*conflict);
            });
        conflicts += Core::Data()->DataConflictResolutionFinished().Subscribe(
            [](const std::shared_ptr<Data::DataConflictResolutionStatus>&) {});
    }

    // These shortcuts dereference what the running core hands out, so they are for use after
    // Launch.
    static DataPointService& Points() { return *Core::GetService<DataPointService>(); }
    static DataPointClient& Client() { return Points().Client(); }
    static Data::IDataService& Data() { return *Core::Data(); }
    static Helvanta::DataPoints::Aliasing::AliasingService& Identity() {
        return *Points().TryGetAliasingService("GameServices");
    }
    static std::shared_ptr<CachedDataPointDataProvider> Provider(const std::string& container) {
        return Points().GetDataProvider<CachedDataPointDataProvider>(container);
    }
    // The player's alias for that container's data and a profile.
    static DataPointAliasParameters AliasOf(const std::string& dataIdentifier, const std::string& profile = "") {
        // The alias names no data point and no access token yet. HolderOf can ask with it as it
        // is; OtherDeviceHolds fills in both before assigning it.
        return Points().Aliasing().CreateDataPointAliasParameters("", dataIdentifier, profile, "", Identity());
    }

    // Turns a call that answers by callback into one that returns its answer. `call` receives the
    // callback to pass on, and frames run until a response has been stored.
    template <class Call>
    std::shared_ptr<DataPointResponse> Answer(Call call) {
        std::shared_ptr<DataPointResponse> answer;
        call([&](std::shared_ptr<DataPointResponse> heard) { answer = std::move(heard); });
        EXPECT_TRUE(RunUntilAnswered([&] { return answer != nullptr; }));
        return answer;
    }
    // Like RunUntilAnswered, with time enough for the client to give up on a service that is gone.
    bool Settled(const std::function<bool()>& condition) {
        using namespace std::chrono_literals;
        // The condition is tested before the deadline, so one that already holds returns true
        // without running a frame. Each turn sleeps 2 ms of real time and advances the engine by
        // 0.05 s, so the engine's time runs up to 25 times as fast as the clock, while the limit
        // of 60 s is real time.
        for (const auto deadline = std::chrono::steady_clock::now() + 60s; !condition();) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(2ms);
            Engine::Current().RunFrame(0.05);
        }
        return true;
    }
    std::string HolderOf(const AliasParameters& alias) {
        const auto info = Answer([&](auto done) { Client().GetDataPointsInfo({alias}, done); });
        return info->isSuccessful && !info->data->aliasParameters.empty() ? info->data->aliasParameters[0].dataPointId
                                                                          : "<none>";
    }
    // Another device of the player: a data point of its own that the identity leads to.
    std::string OtherDeviceHolds(const std::string& dataIdentifier, const std::string& profile = "") {
        // The new data point is asked for directly from the client, so this device's containers do
        // not take it as their own.
        const std::string point = Answer([](auto done) { Client().GetDataPoint(false, done); })->data->dataPointId;
        // Assigning an alias takes an access token for its data point. The identity grants the
        // tokens, keyed by data point id, so this step must come before the assignment.
        const auto granted = Answer([&](auto done) { Identity().AuthorizeDataPoints(Client(), {point}, done); });
        EXPECT_TRUE(granted->isSuccessful) << granted->error;
        DataPointAliasParameters alias = AliasOf(dataIdentifier, profile);
        alias.dataPointId = point;
        alias.accessToken = granted->data->accessTokens.at(point);
        EXPECT_TRUE(Answer([&](auto done) { Client().AssignAliases({alias}, done); })->isSuccessful);
        return point;
    }
    // Answers every conflict in favour of the save on this device. It replaces a handler set
    // earlier.
    void KeepOnConflict() {
        onConflict = [](Data::DataConflict& conflict) { conflict.UseCurrentData(); };
    }
    // `answered` tells a refusal from a callback that has not come yet, as `success` is false in
    // both.
    struct Outcome {
        bool answered = false;
        bool success = false;
        bool restart = false;
    };
    // Waits with Settled because a test may stop the service halfway, and the failure is then
    // heard only after the client gives up.
    Outcome Assign(const std::string& container) {
        Outcome outcome;
        Points().AssignAlias(container, "GameServices",
                             [&](bool success, bool restart) { outcome = {true, success, restart}; });
        EXPECT_TRUE(Settled([&] { return outcome.answered; }));
        return outcome;
    }

    // Held by pointer so that a test can put a second service in place of a stopped one.
    std::unique_ptr<Service> service;
    DisposableGroup conflicts;
    std::function<void(Data::DataConflict&)> onConflict;
    int conflictsSeen = 0;
};

TEST_F(AliasAssignmentTest, KeepingThisDevicesSaveThatNeverReachedTheServerGivesItADataPointAndMovesTheIdentityThere) {
    Launch();
    const auto club = Provider("Club");
    ASSERT_TRUE(club && club->IsInitialized());
    ASSERT_TRUE(club->IsOffline());
    ASSERT_EQ(club->DataPointId(), "");
    // A value that only this device has, so that the end of the test can tell whose save was kept.
    Data().GetProperty<std::string>("stage", "", "Club")->SetValue("neon");
    // "1" is the uniqueDataIdentifier of Club in the configuration. Aliases are built from that
    // identifier, while providers and assignments go by the container's key.
    const std::string others = OtherDeviceHolds("1");
    KeepOnConflict();

    const Outcome outcome = Assign("Club");
    EXPECT_EQ(conflictsSeen, 1);
    ASSERT_TRUE(outcome.success);
    EXPECT_FALSE(outcome.restart);
    const std::string mine = club->DataPointId();
    EXPECT_NE(mine, "");
    // Different from the other device's point: keeping this save must create a new data point, not
    // take over the one the identity led to.
    EXPECT_NE(mine, others);
    EXPECT_EQ(HolderOf(AliasOf("1")), mine) << "the identity leads to this device's data point now";
    EXPECT_FALSE(club->SaveToServer()) << "the switch is as the player left it";
    EXPECT_EQ(Data().GetProperty<std::string>("stage", "", "Club")->Value(), "neon");
    EXPECT_TRUE(Points().HasAlias("Club", "GameServices"));
}

TEST_F(AliasAssignmentTest, KeepingThisDevicesSaveFailsAndLeavesTheIdentityWhereItWasWhenNoDataPointCanBeMade) {
    Launch();
    const auto club = Provider("Club");
    ASSERT_TRUE(club && club->IsOffline());
    const std::string others = OtherDeviceHolds("1");
    // The service goes away between the question and the player's answer.
    const int port = service->Port();
    // Stopping the service inside the handler fixes the order: the conflict was found while the
    // service still answered, and the data point needed for keeping the save is asked for when it
    // no longer does.
    onConflict = [this](Data::DataConflict& conflict) {
        service->Stop();
        conflict.UseCurrentData();
    };

    const Outcome outcome = Assign("Club");
    EXPECT_FALSE(outcome.success);
    EXPECT_FALSE(outcome.restart);
    EXPECT_EQ(club->DataPointId(), "");
    EXPECT_FALSE(club->SaveToServer());
    TakeErrors();

    // The same port keeps the address given at Launch valid, and the same data folder brings back
    // the aliases stored before the stop. Without the folder, the next check would find no holder
    // at all.
    service = std::make_unique<Service>(
        Service::Options{.port = port, .dataFolder = Scratch() / "service", .content = Service::ShippedContent()});
    service->Start();
    EXPECT_EQ(HolderOf(AliasOf("1")), others) << "no request went out with an empty data point";
    // A later assignment, with the service back, does what the first could not.
    KeepOnConflict();
    // The handler had to be replaced first, as the earlier one would stop the service again.
    EXPECT_TRUE(Assign("Club").success);
    EXPECT_EQ(HolderOf(AliasOf("1")), club->DataPointId());
}

TEST_F(AliasAssignmentTest, OneRequestAddsTheIdentityToEveryContainerAndProfileAndTheOtherDevicesProfileIsKeptAside) {
    // The first profile has an empty identifier, so AliasOf("1") means First of Club and
    // AliasOf("1", "p2") means Second.
    Launch(R"(, "profiles": [{"key": "First", "uniqueIdentifier": ""}, {"key": "Second", "uniqueIdentifier": "p2"}])");
    const auto club = Provider("Club");
    const auto event = Provider("Event");
    // Both containers on the server already, the second profile of the club too.
    for (const auto& provider : {club, event}) {
        // The configuration sets defaultSaveToServer to false, so each provider is switched on
        // before it is told to go online.
        provider->SetSaveToServer(true);
        bool online = false;
        provider->GoOnline([&](bool result) { online = result; });
        // `online` stays false on a refusal as well as on silence, so either one ends this wait as
        // a failure. The wait also keeps the variable alive until the callback has written to it.
        ASSERT_TRUE(RunUntilAnswered([&] { return online; }));
    }
    // The second profile of Club gets its data point by hand, written to the property that holds
    // the id for container "1" and profile "p2". Event gets none, which leaves one of the four
    // pairs of container and profile without a data point.
    const std::string second = Answer([](auto done) { Client().GetDataPoint(false, done); })->data->dataPointId;
    Helvanta::DataPoints::ContainerDataPointParametersProvider::GetProfileDataPointIdProperty("1", "p2")->SetValue(
        second);

    bool answered = false;
    bool result = false;
    Points().AssignAliases({"Club", "Event"}, [&](bool success) {
        answered = true;
        result = success;
    });
    ASSERT_TRUE(RunUntilAnswered([&] { return answered; }));
    EXPECT_TRUE(result);
    // No other device claimed the identity in this test, so there is nothing to ask the player.
    EXPECT_EQ(conflictsSeen, 0);
    EXPECT_EQ(HolderOf(AliasOf("1")), club->DataPointId());
    EXPECT_EQ(HolderOf(AliasOf("1", "p2")), second);
    EXPECT_EQ(HolderOf(AliasOf("2")), event->DataPointId());
    EXPECT_EQ(HolderOf(AliasOf("2", "p2")), "") << "a profile without a data point stays free";
    EXPECT_TRUE(Points().AllHaveAlias({"Club", "Event"}, "GameServices"));
    // An empty list of containers counts as having the alias, since none of them lacks it.
    EXPECT_TRUE(Points().AllHaveAlias({}));

    // A container that is not one of data points fails the whole request before anything is sent.
    int calls = 0;
    Points().AssignAliases({"Club", "Nowhere"}, [&](bool success) {
        ++calls;
        EXPECT_FALSE(success);
    });
    // Checked without running a frame in between, so the refusal must come before AssignAliases
    // returns, and exactly once.
    EXPECT_EQ(calls, 1);
    TakeErrors();
}

TEST_F(AliasAssignmentTest, RemovalsThatAnOlderGameKeptMoveToTheirNewPlaceAndStayUntilTheyGoThrough) {
    Launch();
    // The list lies in the data layer's internal container, not in one of those the configuration
    // names, so its key is asked for.
    const std::string internal = Data().InternalContainerKey();
    // Plays the part of the older game: a list under the old key, with one removal for a container
    // that the configuration does not have.
    Data()
        .GetProperty<std::string>("pendingClearAliasRequests", "", internal)
        ->SetValue(R"([{"dataContainerKey": "Gone", "aliasingServiceKey": "GameServices"}])");
    bool saved = false;
    Data().SaveImmediately(internal,
                           [&](const std::string&, const Data::DataResult& result) { saved = result->IsSuccess(); });
    // The list must be saved before the relaunch, or the next start would have nothing to move.
    ASSERT_TRUE(RunUntilAnswered([&] { return saved; }));
    // The subscriptions belong to the core that is about to end, and the next Launch subscribes
    // anew.
    conflicts.Clear();
    Relaunch();

    // The start moves the list, and tries the removal again: a container that is no more fails it, so it stays.
    Launch();
    ASSERT_TRUE(RunUntilAnswered([&] { return !Data().ContainsPropertyKey("pendingClearAliasRequests"); }));
    EXPECT_EQ(Data().GetProperty<std::string>("pendingClearAliasRequests", "", internal)->Value(), "");
    // Both sides are parsed, so spacing and the order of the keys do not matter. The entry must be
    // the same one, now under the new key.
    EXPECT_EQ(nlohmann::json::parse(Data().GetProperty<std::string>("pendingClearRequests", "", internal)->Value()),
              nlohmann::json::parse(R"([{"dataContainerKey": "Gone", "aliasingServiceKey": "GameServices"}])"));
    TakeErrors();
}

TEST_F(AliasAssignmentTest, AnotherDataPointIsReadIntoAContainerLaidOutAsAConfiguredOne) {
    Launch();
    const std::string point = Answer([](auto done) { Client().GetDataPoint(false, done); })->data->dataPointId;
    // Two levels: the optional tells whether the callback has come, and the pointer inside it
    // whether a container was made.
    std::optional<std::shared_ptr<Data::IReadonlyDataContainer>> read;
    Points().CreateReadOnlyDataContainer(point, "Club", [&](auto container) { read = container; });
    ASSERT_TRUE(RunUntilAnswered([&] { return read.has_value(); }));
    EXPECT_TRUE(*read);
    // Without this reset the next wait would end at once on the first answer.
    read.reset();
    Points().CreateReadOnlyDataContainer(point, "Nowhere", [&](auto container) { read = container; });
    ASSERT_TRUE(RunUntilAnswered([&] { return read.has_value(); }));
    EXPECT_FALSE(*read) << "the data layer configures no such container";

    EXPECT_EQ(Points().GetDataPointId("Club", "DefaultProfile"), "") << "the device's copy never reached the service";
    // An unknown profile gives no value at all, while a known one whose data has no data point yet
    // gives an empty id, as in the check before.
    EXPECT_EQ(Points().GetDataPointId("Club", "Nobody"), std::nullopt);
    TakeErrors();
}

}  // namespace
