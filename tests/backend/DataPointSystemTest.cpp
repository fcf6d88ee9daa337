/*
 * Checks how the game's data-point systems start their cloud container and settle its conflicts,
 * over a service that can be stopped and replaced in the middle of a test. The fixture starts the
 * core with three containers that wait to be asked for, and RaiseConflict sets up a disagreement
 * between a container's document and an empty one. What the systems decide is seen from outside,
 * through the conflict actions they call and a line in the engine log. Control moves only while
 * frames run, so the tests choose exactly when a container may finish.
 */
#include <gmock/gmock.h>

#include "app/Game.h"
#include "backend/game/DataPointSystem.h"
#include "backend/game/PlayFabDataPointSystem.h"
#include "engine/core/Log.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/core/Core.h"
#include "sdk/data/IDataService.h"
#include "sdk/datapoints/DataPointDataProvider.h"
#include "sdk/datapoints/DataPointService.h"
#include "server/Service.h"
#include "support/LoopbackServer.h"
#include "support/SystemsFixture.h"

namespace {

using namespace Helvanta;
using Helvanta::DataPoints::DataPointDataProvider;
using Helvanta::DataPoints::DataPointResponse;
using Helvanta::DataPoints::DataPointService;

// The cloud container and another one, both documents of the service that start when they are asked to, so that each
// start ends on a later frame; the device's container starts within the call that asks for it.
constexpr std::string_view Config = R"({
    "core_time": {"useNtpServerDateTimeRequest": false,
        "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"},
    "gameHostClient": {"currentVersion": 1, "webRequestType": "Helvanta.GameHost.GameHostEngineWebRequest",
        "serverEndpointUrlFormat": "{service}/api/{0}", "authenticationStringFormat": "#{0}:{1}!",
        "authenticationSecretKey": "m643xZoNoVe+GSDp5GG%N?Xk1/MX9~Z", "randomStringLength": 16},
    "dataPointService": {"currentVersion": 1, "dataPointClientConfiguration": {"uniqueAppId": "lurvan-nights"}},
    "data": {"defaultLocalDataContainerKey": "Device", "dataContainers": [
    {"key": "PlayFabDataPoint", "uniqueDataIdentifier": "1", "initializeAutomatically": false,
     "initializeConflictingContainers": true,
     "dataContainerDefinitionHistory": [{"providerTypeName": "Helvanta.DataPoints.DataPointDataProvider",
        "formatterTypeName": "Helvanta.Data.StringContainerToDictionaryProviderFormatter",
        "dataSerializerTypeName": "Helvanta.Data.Serialization.BinaryDataSerializer"}]},
    {"key": "Other", "uniqueDataIdentifier": "2", "initializeAutomatically": false,
     "initializeConflictingContainers": true,
     "dataContainerDefinitionHistory": [{"providerTypeName": "Helvanta.DataPoints.DataPointDataProvider",
        "formatterTypeName": "Helvanta.Data.StringContainerToDictionaryProviderFormatter",
        "dataSerializerTypeName": "Helvanta.Data.Serialization.BinaryDataSerializer"}]},
    {"key": "Device", "uniqueDataIdentifier": "3", "initializeAutomatically": false,
     "dataContainerDefinitionHistory": [{"providerTypeName": "Helvanta.Data.PlayerPrefsDataProvider",
        "formatterTypeName": "Helvanta.Data.StringContainerToDictionaryProviderFormatter",
        "dataSerializerTypeName": "Helvanta.Data.Serialization.BinaryDataSerializer"}]}]}})";

class DataPointSystemTest : public SystemsFixture {
protected:
    DataPointSystemTest()
        : SystemsFixture(Game::RegisterTypes),
          service(std::make_unique<Service>(
              Service::Options{.dataFolder = Scratch() / "service", .content = Service::ShippedContent()})) {
        // The address and the config have to be in place before Core::Initialize, and the address
        // is asked of a service that already runs.
        service->Start();
        Engine::Get<ServiceAddress>() = {.baseUrl = service->BaseUrl(),
                                         .trustedCertificate = service->CertificateFile()};
        WriteContent("Core/config.json", Config);
        Core::Initialize();
        EXPECT_TRUE(RunUntil([] { return Core::IsInitialized(); }));
    }
    // Stops whichever service is current, so the pointer must never be left null: a test that
    // stops the service puts another in its place.
    ~DataPointSystemTest() override { service->Stop(); }

    // A conflict of that container with another, empty document, as a provider raises it; counts the ways out taken.
    int RaiseConflict(const std::string& container, int& decisions) {
        const Ref<DataPointService> points = Core::GetService<DataPointService>();
        // The other side of the conflict needs a document of its own on the service, so a new,
        // empty data point is made first and its id goes to the second provider.
        std::shared_ptr<DataPointResponse> made;
        points->Client().GetDataPoint(false, [&](std::shared_ptr<DataPointResponse> reply) { made = reply; });
        EXPECT_TRUE(RunUntilAnswered([&] { return made != nullptr; }));
        const auto provider = points->GetDataProvider<DataPointDataProvider>(container);
        auto other = std::make_shared<DataPointDataProvider>();
        other->SetDataPointId(made->data->dataPointId);
        // Both providers carry the same data identifier and differ in their data point, so they
        // are two versions of one container's data.
        other->SetDataIdentifier(provider->DataIdentifier());
        Data::ConflictActions actions;
        // Every way out raises decisions by one, and taking the alternative raises cloudsTaken as
        // well. The actions hold the caller's counter by reference, so it has to outlive the
        // conflict.
        actions.useCurrent = actions.failed = [&decisions] { ++decisions; };
        actions.useAlternative = [this, &decisions] {
            ++decisions;
            ++cloudsTaken;
        };
        // The data layer hands on what a provider found once it has checked.
        provider->StartDataConflictCheck();
        provider->ResolveDataPointConflict({{"", {provider, other}}}, actions);
        provider->FinishDataConflictCheck();
        // Its other side is read from the service first.
        const int before = detected;
        EXPECT_TRUE(RunUntilAnswered([&] { return detected > before; }));
        // A decision may follow the log line by some frames. Returning at once could miss it, or
        // miss a second one that should not be there.
        RunFrames(5);
        return decisions;
    }

    // Held by pointer so that a test can replace the service with a new one.
    std::unique_ptr<Service> service;
    int detected = 0;
    int cloudsTaken = 0;
    // Declared after the counters it writes to, so it is set up after them and destroyed before
    // them. It already listens when the constructor body starts the core.
    Subscription listening = EngineLog::Listen([this](LogLevel, std::string_view line) {
        if (line.find("Conflict detected") != std::string_view::npos) ++detected;
    });
};

TEST_F(DataPointSystemTest, AStartTriedAgainDecidesEachConflictOnceAndLeavesAnotherContainersToOthers) {
    const Ref<DataPointSystem> points = Systems::Get<DataPointSystem>();
    const Ref<Data::IDataService> data = Core::Data();
    // The first start meets no service and fails; the game flow tries the stage again once it is back.
    const int port = service->Port();
    service->Stop();
    {
        const Task<> first = points->InitDataPoint();
        ASSERT_TRUE(RunUntil([&] { return first.IsCompleted(); }, 120));
        ASSERT_TRUE(first.IsFaulted());
    }
    // Drops the errors that the failed start was expected to log.
    TakeErrors();
    // The same port keeps the address given to the engine in the constructor valid, and the same
    // folder keeps the service's data.
    service = std::make_unique<Service>(
        Service::Options{.port = port, .dataFolder = Scratch() / "service", .content = Service::ShippedContent()});
    service->Start();
    const Task<> again = points->InitDataPoint();
    ASSERT_TRUE(RunUntilAnswered([&] { return again.IsCompleted(); }));
    // Being completed is not enough, as the first start completed too and was faulted.
    ASSERT_TRUE(again.IsSucceeded());
    bool other = false;
    // The config does not start this container by itself, and RaiseConflict needs its provider, so
    // the test starts it.
    data->InitializeDataContainer("Other", [&](const Data::DataResult& result) { other = result->IsSuccess(); });
    ASSERT_TRUE(RunUntilAnswered([&] { return other; }));

    int decisions = 0;
    // The start ran twice on the same system. If each run left its own handler behind, one
    // conflict would count 2 decisions here.
    EXPECT_EQ(RaiseConflict("PlayFabDataPoint", decisions), 1) << "one decision, however often the start ran";
    EXPECT_EQ(cloudsTaken, 1) << "a device that played nothing takes an empty cloud side, identity and all";

    int othersDecisions = 0;
    // No action may be called for this container. The spare frames in RaiseConflict give a wrong
    // decision time to show, and cloudsTaken keeps the 1 from the first conflict.
    EXPECT_EQ(RaiseConflict("Other", othersDecisions), 0);
    EXPECT_EQ(cloudsTaken, 1);
    TakeErrors();
}

TEST_F(DataPointSystemTest, TheUploadsStartWaitsForTheCloudContainersOwnReportAndNotAnothers) {
    const Ref<Data::IDataService> data = Core::Data();
    const Task<> start = Systems::Get<PlayFabDataPointSystem>()->Initialize();
    ASSERT_FALSE(start.IsCompleted());
    // This container finishes within the call, so its report has been given by the next line. No
    // frame has run since Initialize, so the cloud container cannot have finished, and an early
    // end of the start could only come from this report.
    data->InitializeDataContainer("Device");
    ASSERT_TRUE(data->IsContainerInitialized("Device"));
    EXPECT_FALSE(start.IsCompleted()) << "another container's report settles nothing";

    ASSERT_TRUE(RunUntilAnswered([&] { return start.IsCompleted(); }));
    EXPECT_TRUE(start.IsSucceeded());
    EXPECT_TRUE(data->IsContainerInitialized("PlayFabDataPoint"));
    TakeErrors();
}

}  // namespace
