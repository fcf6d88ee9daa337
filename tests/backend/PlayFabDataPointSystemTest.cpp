/*
 * Checks that the data point system's start stays pending until the cloud container itself has
 * reported, whatever another container reports meanwhile. The fixture starts a real service on
 * loopback and gives the client its address before the test launches the SDK. Neither container in
 * the configuration starts by itself, so the test decides when each one does: the system's start
 * asks for the cloud one, and the test starts the device's in between.
 */
#include <gmock/gmock.h>

#include "app/Game.h"
#include "backend/game/PlayFabDataPointSystem.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/core/Core.h"
#include "sdk/data/IDataService.h"
#include "server/Service.h"
#include "support/LoopbackServer.h"
#include "support/SystemsFixture.h"

namespace {

using namespace Helvanta;

// The cloud container reads its document from the service, so its start ends on a later frame; the device's container
// starts within the call that asks for it.
constexpr std::string_view Config = R"({
    "gameHostClient": {"currentVersion": 1, "webRequestType": "Helvanta.GameHost.GameHostEngineWebRequest",
        "serverEndpointUrlFormat": "{service}/api/{0}", "authenticationStringFormat": "#{0}:{1}!",
        "authenticationSecretKey": "m643xZoNoVe+GSDp5GG%N?Xk1/MX9~Z", "randomStringLength": 16},
    "dataPointService": {"currentVersion": 1, "dataPointClientConfiguration": {"uniqueAppId": "lurvan-nights"}},
    "data": {"defaultLocalDataContainerKey": "Device", "dataContainers": [
    {"key": "PlayFabDataPoint", "uniqueDataIdentifier": "1", "initializeAutomatically": false,
     "dataContainerDefinitionHistory": [{"providerTypeName": "Helvanta.DataPoints.DataPointDataProvider",
        "formatterTypeName": "Helvanta.Data.StringContainerToDictionaryProviderFormatter",
        "dataSerializerTypeName": "Helvanta.Data.Serialization.BinaryDataSerializer"}]},
    {"key": "Device", "uniqueDataIdentifier": "2", "initializeAutomatically": false,
     "dataContainerDefinitionHistory": [{"providerTypeName": "Helvanta.Data.PlayerPrefsDataProvider",
        "formatterTypeName": "Helvanta.Data.StringContainerToDictionaryProviderFormatter",
        "dataSerializerTypeName": "Helvanta.Data.Serialization.BinaryDataSerializer"}]}]}})";

class PlayFabDataPointSystemTest : public SystemsFixture {
protected:
    PlayFabDataPointSystemTest()
        : SystemsFixture(Game::RegisterTypes),
          service({.dataFolder = Scratch() / "service", .content = Service::ShippedContent()}) {
        service.Start();
        // Set before the test starts the SDK, so that whatever the cloud container asks of the
        // service goes to this one.
        Engine::Get<ServiceAddress>() = {.baseUrl = service.BaseUrl(), .trustedCertificate = service.CertificateFile()};
    }
    // The service stops while the fixture's base, whose scratch folder holds its data, still
    // exists.
    ~PlayFabDataPointSystemTest() override { service.Stop(); }

    Service service;
};

TEST_F(PlayFabDataPointSystemTest, TheStartWaitsForTheCloudContainersOwnReportAndNotAnothers) {
    WriteContent("Core/config.json", Config);
    Core::Initialize();
    ASSERT_TRUE(RunUntil([] { return Core::IsInitialized(); }));
    const Ref<Data::IDataService> data = Core::Data();

    // No frame runs from here until the last wait, so the cloud container's answer cannot slip in
    // between the checks.
    const Task<> start = Systems::Get<PlayFabDataPointSystem>()->Initialize();
    ASSERT_FALSE(start.IsCompleted());
    // This container is ready when the call returns, which the next line confirms, so its report
    // has been made by the time the start is looked at again.
    data->InitializeDataContainer("Device");
    ASSERT_TRUE(data->IsContainerInitialized("Device"));
    EXPECT_FALSE(start.IsCompleted()) << "another container's report settles nothing";

    // Now frames run, the service's answer arrives, and the start must end in success with its own
    // container ready.
    ASSERT_TRUE(RunUntilAnswered([&] { return start.IsCompleted(); }));
    EXPECT_TRUE(start.IsSucceeded());
    EXPECT_TRUE(data->IsContainerInitialized("PlayFabDataPoint"));
    TakeErrors();
}

}  // namespace
