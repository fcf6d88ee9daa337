/*
 * Checks that a parameters provider reports success when the container it depends on comes up
 * inside its own Initialize call. The core is started with a local container that waits to be
 * asked for, listeners are attached, and everything is asserted straight after the call, without
 * running a frame.
 */
#include <gmock/gmock.h>

#include "sdk/SdkFixture.h"
#include "sdk/data/IDataService.h"
#include "sdk/datapoints/DataPointDataProvider.h"
#include "sdk/datapoints/DataPointParametersProvider.h"

namespace {

using namespace Helvanta;
using Helvanta::DataPoints::ContainerDataPointParametersProvider;
using Helvanta::DataPoints::DataPointDataProvider;

// The device's local container waits to be asked for; it comes up within the call that asks.
constexpr std::string_view Config = R"({"data": {"defaultLocalDataContainerKey": "Local", "dataContainers": [
    {"key": "Local", "uniqueDataIdentifier": "0", "initializeAutomatically": false,
     "dataContainerDefinitionHistory": [{"providerTypeName": "Helvanta.Data.PlayerPrefsDataProvider",
        "formatterTypeName": "Helvanta.Data.StringContainerToDictionaryProviderFormatter",
        "dataSerializerTypeName": "Helvanta.Data.Serialization.BinaryDataSerializer"}]}]}})";

class DataPointParametersTest : public SdkFixture {};

TEST_F(DataPointParametersTest, AContainerThatComesUpWithinTheAskIsStillHeard) {
    ShipConfig(Config);
    ASSERT_TRUE(StartCore());
    const Ref<Data::IDataService> data = Core::Data();
    // The case depends on this: a container that was already up would not be brought up by the
    // call under test.
    ASSERT_FALSE(data->IsContainerInitialized("Local"));

    const auto provider = std::make_shared<DataPointDataProvider>();
    provider->SetDataIdentifier("1");
    ContainerDataPointParametersProvider parameters(*provider);
    int succeeded = 0;
    int failed = 0;
    // Both listeners have to be in place before Initialize, since the result is announced before
    // that call returns.
    const Subscription heard = parameters.InitializeSucceeded().Subscribe([&] { ++succeeded; });
    const Subscription refused = parameters.InitializeFailed().Subscribe([&] { ++failed; });
    parameters.Initialize();
    ASSERT_TRUE(data->IsContainerInitialized("Local")) << "the container came up within the call";
    // Zero would mean the container's arrival went unheard, two that it was reported twice.
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(parameters.IsInitialized());
}

}  // namespace
