/*
 * Reads data point configuration from JSON text and checks that older layouts end up in the
 * members of the current node. FromJsonText brings a file without a version up to date while
 * reading it, so the tests inspect the node directly and call UpgradeVersion just to show that
 * nothing is left to do. A file that states the current version keeps its own aliasing list,
 * though older names of single settings are still understood in it.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/core/reflection/JsonMapping.h"
#include "sdk/SdkFixture.h"
#include "sdk/datapoints/DataPointConfigNode.h"

namespace {

using Helvanta::DataPoints::Configuration::DataPointConfigNode;

class DataPointConfigTest : public SdkFixture {};

TEST_F(DataPointConfigTest, AFileOfTheFirstVersionKeepsItsAliasingServicesAndItsSwitch) {
    // As the first version wrote it: the services as wrapped, numbered entries of the generic data, a type under its
    // former name, and the client's settings under their old name.
    const nlohmann::json generic = {
        {"aliasingServices",
         {{"0",
           {{"key", {{"core_InstanceValue", "GameCenter"}}},
            {"dataPointAliasingServiceType",
             {{"core_InstanceValue", "DataPointProvider.GameServicesDataPointAliasingService"}}}}},
          {"1",
           {{"key", {{"core_InstanceValue", "Other"}}},
            {"dataPointAliasingServiceType", {{"core_InstanceValue", "No.Such.Type"}}}}},
          {"3", {{"key", {{"core_InstanceValue", "AfterAGap"}}}}}}}};
    DataPointConfigNode node;
    // The generic data is JSON text inside JSON: dumped once to become a string member, then again
    // with the document around it. No version is given, which marks the file as one of the first
    // version.
    FromJsonText(nlohmann::json{{"serializedGenericData", generic.dump()},
                                {"defaultSaveToServerCachedDataProvider", true},
                                {"gameHostRequests", {{"uniqueAppId", "old-id"}}}}
                     .dump(),
                 node);
    EXPECT_EQ(node.currentVersion, 1u);
    // Entries "0" and "1" are taken, "2" is missing, so "3" is never reached and the size is 2.
    // The check is an ASSERT because the lines below index into the list.
    ASSERT_EQ(node.aliasingServices.size(), 2u) << "read in order up to the first missing number";
    EXPECT_EQ(node.aliasingServices[0].key, "GameCenter");
    // The former type name is translated to its present one, while the unknown "No.Such.Type" is
    // carried over as written.
    EXPECT_EQ(node.aliasingServices[0].dataPointAliasingServiceType,
              "Helvanta.DataPoints.Aliasing.GameServicesDataPointAliasingService");
    EXPECT_EQ(node.aliasingServices[1].dataPointAliasingServiceType, "No.Such.Type");
    // The switch stood at the top level of the old file and now belongs to the cached provider's
    // configuration.
    EXPECT_TRUE(node.cachedDataPointDataProviderConfiguration.defaultSaveToServer);
    EXPECT_EQ(node.dataPointClientConfiguration.uniqueAppId, "old-id");
    EXPECT_FALSE(node.UpgradeVersion()) << "once is enough";

    DataPointConfigNode current;
    // The backslashes are JSON escapes, kept by the raw literal, so the generic data is again a
    // string. Its list of services is empty: migrating it a second time would show as a lost entry
    // "A".
    FromJsonText(R"({"currentVersion": 1, "aliasingServices": [{"key": "A", "dataPointAliasingServiceType": "T"}],
                     "serializedGenericData": "{\"aliasingServices\": {}}"})",
                 current);
    ASSERT_EQ(current.aliasingServices.size(), 1u) << "a file of this version is taken as it is";
    EXPECT_EQ(current.aliasingServices[0].key, "A");
}

TEST_F(DataPointConfigTest, TheCompressionSwitchesAreReadUnderTheNamesOfOlderFiles) {
    DataPointConfigNode node;
    // The file states version 1, so the old names have to be understood without the help of the
    // version upgrade.
    FromJsonText(R"({"currentVersion": 1, "dataPointClientConfiguration":
                     {"compressBigRequests": false, "acceptCompressedBigResponses": false}})",
                 node);
    EXPECT_FALSE(node.dataPointClientConfiguration.compressRequestsPayload);
    EXPECT_FALSE(node.dataPointClientConfiguration.acceptCompressedResponses);
}

}  // namespace
