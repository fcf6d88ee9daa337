/*
 * Drives a Properties registry through its whole cycle: requests make typed holders, loaded
 * records feed values into them, and snapshots freeze records as JSON for a save. GetProperty
 * hands out the holder for a key, and GetPropertyData gives the record that keeps that holder with
 * its container, tags and version. The first request for a key settles what later ones get, so the
 * order of calls within a test matters. TakeErrors returns what was logged since it was last
 * called, so its position decides which requests an assertion covers.
 */
#include <nlohmann/json.hpp>

#include "sdk/data/DataFixture.h"
#include "sdk/data/Profiles.h"

using namespace Helvanta;
using namespace Helvanta::Data;
using testing::ElementsAre;
using testing::HasSubstr;

// A registry over two containers, one of which is named for "gold" in the configuration.
class PropertiesTest : public DataFixture {
protected:
    PropertiesTest() {
        // A default node already has a container, "Local", at its front, so this one becomes the
        // second.
        node.dataContainers.push_back({.key = "Cloud", .uniqueDataIdentifier = "1"});
        // The number of converters decides the version of a new record: three here, hence the
        // version 3 expected for "gold" below.
        node.dataContainers.back().propertiesDefinitions.push_back({.key = "gold", .converters = {"A", "B", "C"}});
        properties.Initialize(&node);
    }

    // Declared before the registry, which is given a pointer to it: members are destroyed in
    // reverse order, so the node outlives the registry.
    Configuration::DataConfigNode node;
    Properties properties;
};

TEST_F(PropertiesTest, EveryoneWhoAsksForAKeyHoldsTheSameValue) {
    const auto first = properties.GetProperty<int>("rank", 1, "Local");
    // The key exists by now, so the default of 2 is ignored and the value stays 1.
    const auto second = properties.GetProperty<int>("rank", 2, "Local");
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Value(), 1);
}

TEST_F(PropertiesTest, TheFirstDecisionOnContainerTagAndTypeStands) {
    // The configuration lists "gold" under "Cloud", and that wins over the "Local" asked for. The
    // first request passes without an error; the same request repeated below is reported.
    const auto gold = properties.GetProperty<int>("gold", 0, "Local");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_EQ(properties.GetPropertyData("gold")->CurrentDataContainerKey(), "Cloud");
    EXPECT_EQ(properties.GetPropertyData("gold")->Version(), 3u);

    // Each of these three calls logs one error, in this order: another container, another tag,
    // another type. The first two still return the existing holder, while the type mismatch
    // returns null because an int holder can't serve as a string one.
    EXPECT_EQ(properties.GetProperty<int>("gold", 0, "Local"), gold);
    EXPECT_EQ(properties.GetProperty<int>("gold", 0, "Cloud", "x"), gold);
    EXPECT_EQ(properties.GetProperty<std::string>("gold", "", "Cloud"), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("two different data containers: 'Cloud' and 'Local'"),
                                          HasSubstr("two different tags: '' and 'x'"),
                                          HasSubstr("already created with different type")));
    EXPECT_EQ(properties.GetPropertyData("gold")->Tag(), "");

    // An unknown container is an error, yet the record is made all the same and can be looked up
    // afterwards.
    properties.GetProperty<int>("lost", 0, "Nowhere");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'Nowhere' is not valid data container")));
    EXPECT_EQ(properties.GetPropertyData("lost")->CurrentDataContainerKey(), "");
}

// An untyped request checks its default only when it makes the holder: the refusal names the value and its type, and a
// key that is there already keeps its holder.
TEST_F(PropertiesTest, AnUntypedRequestChecksItsDefaultOnlyWhenItMakesTheProperty) {
    const SmartProperty<int> five(5);
    EXPECT_EQ(properties.GetProperty("rank", PropertyValueType::Of<std::string>(), &five, "Local"), nullptr);
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre(HasSubstr("Cannot assign value '5' of type 'int' to SmartProperty of type 'SmartProperty<")));
    // A refused request must leave nothing behind; otherwise the typed request that follows would
    // meet a half-made key.
    EXPECT_FALSE(properties.ContainsPropertyKey("rank"));

    const auto rank = properties.GetProperty<std::string>("rank", "first", "Local");
    EXPECT_EQ(properties.GetProperty("rank", PropertyValueType::Of<std::string>(), &five, "Local"), rank);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_EQ(rank->Value(), "first");
}

TEST_F(PropertiesTest, AStoredValueReachesTheHolderOfAnEarlierRequest) {
    const auto rank = properties.GetProperty<int>("rank", 1, "Local");
    std::vector<int> heard;
    const Subscription listening = rank->ValueChanged.Subscribe([&](int value) { heard.push_back(value); });
    // The record arrives after the holder was given out, so its 7 has to be written into that same
    // holder, which notifies the subscriber once.
    auto loaded = Record("rank", 7);
    loaded->SetLoadingDataContainerKey("Local");
    properties.SetPropertyData(loaded);
    EXPECT_EQ(rank->Value(), 7);
    EXPECT_THAT(heard, ElementsAre(7));
}

TEST_F(PropertiesTest, APropertyLoadedInOneContainerAndAskedForInAnotherIsMovedThere) {
    auto loaded = Record("tickets", 3);
    loaded->SetLoadingDataContainerKey("Local");
    properties.SetPropertyData(loaded);
    EXPECT_EQ(properties.GetProperties("Local").size(), 1u);

    // The request moves the record from "Local" to "Cloud". The count for "Local" drops from 1 to
    // 0, and both ends of the move are flagged, the container that lost the record as well as the
    // one that gained it.
    properties.GetProperty<int>("tickets", 0, "Cloud");
    EXPECT_EQ(properties.GetProperties("Local").size(), 0u);
    EXPECT_TRUE(properties.WasPropertyMovedToOrFromContainer("Local"));
    EXPECT_TRUE(properties.WasPropertyMovedToOrFromContainer("Cloud"));
}

TEST_F(PropertiesTest, AValueOfATypeThisRunDoesNotKnowIsWrittenBackAsItWasRead) {
    const Json stored = ParseJson(R"({"Property": {"type": "Mystery", "value": {"id": "gold1", "price": 99}},
                                      "Version": 2, "Key": "offer", "RequestDataContainerKey": "Local",
                                      "LoadingDataContainerKey": "Local", "RequestTag": null, "LoadingTag": ""})");
    const auto loaded = PropertyData::FromJson(stored);
    EXPECT_TRUE(loaded->IsUnresolved());
    // Compares the whole document, so the unknown payload, the null tag and the member names all
    // have to survive reading and writing.
    EXPECT_EQ(loaded->ToJson(), stored);
    // A record has to be a JSON object; an array at the top level throws DataError.
    EXPECT_THROW(PropertyData::FromJson(ParseJson(R"([[7, "seven"], {"7": null}])")), DataError);
}

TEST_F(PropertiesTest, TheConfigurationChecksItsKeysAndBringsOlderNodesUpToDate) {
    // Copies the front container, so the key "Local" occurs twice and validation fails.
    node.dataContainers.push_back(node.dataContainers.front());
    EXPECT_FALSE(node.Validate());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Found duplicated Data Container keys: Local")));

    Configuration::DataConfigNode older;
    older.version = 1;
    older.dataContainers.front().dataContainerDefinitionHistory.front().serializationFormat =
        Configuration::SerializationFormat::Json;
    older.dataContainers.front().dataContainerDefinitionHistory.front().dataSerializerTypeName = "Old.Serializer";
    EXPECT_TRUE(older.UpgradeVersion());
    EXPECT_EQ(older.version, 2);
    // The upgrade derives the serializer from the old format field: Json becomes JsonText and
    // replaces the name that was set. The internal container, whose format was left alone, ends
    // with Binary.
    EXPECT_EQ(older.dataContainers.front().dataContainerDefinitionHistory.front().dataSerializerTypeName, JsonText);
    EXPECT_EQ(older.internalDataContainer.dataContainerDefinitionHistory.front().dataSerializerTypeName, Binary);
    // The version is 2 after the first upgrade, so a second one finds nothing to do and returns
    // false.
    EXPECT_FALSE(older.UpgradeVersion());

    Profiles profiles;
    profiles.Initialize({});
    EXPECT_THAT(profiles.GetProfilesKeys(), ElementsAre("DefaultProfile"));
    EXPECT_EQ(profiles.GetProfileByIdentifier("")->key, "DefaultProfile");
}

// A save snapshots every record, and hands the snapshots to a worker while the game goes on changing the values; a
// snapshot of a record that stood still is the last one again.
TEST_F(PropertiesTest, ASnapshotKeepsTheRecordAsItWasWhileTheGameGoesOnChangingIt) {
    const auto name = properties.GetProperty<std::string>("club", "Basic", "Local");
    const PropertyDataPtr record = properties.GetPropertyData("club");
    const auto valueOf = [](const PropertyData::Snapshot& snapshot) {
        return snapshot.ToJson()["Property"]["value"].get<std::string>();
    };

    const PropertyData::Snapshot first = record->TakeSnapshot();
    name->SetValue("Western");
    const PropertyData::Snapshot second = record->TakeSnapshot();
    name->Update("Basic");
    record->SetLoadingTag("sites");
    const PropertyData::Snapshot third = record->TakeSnapshot();
    // The last change comes before any snapshot is read. A snapshot that shared the live value
    // would then show "Japan" in the checks below.
    name->SetValue("Japan");

    EXPECT_EQ(valueOf(first), "Basic");
    EXPECT_EQ(valueOf(second), "Western");
    // Changed silently, back to the first value: neither hides a change from the next save.
    EXPECT_EQ(valueOf(third), "Basic");
    EXPECT_EQ(third.ToJson()["LoadingTag"], "sites");
    EXPECT_EQ(valueOf(record->TakeSnapshot()), "Japan");
    EXPECT_EQ(record->TakeSnapshot().ToJson(), record->ToJson());
}

// A snapshot is taken again only when its record changed since the last one: every way of changing the value counts.
TEST_F(PropertiesTest, EveryWayOfChangingAValueReachesTheNextSnapshot) {
    const auto name = properties.GetProperty<std::string>("club", "Basic", "Local");
    const PropertyDataPtr record = properties.GetPropertyData("club");
    const auto valueOf = [&] { return record->TakeSnapshot().ToJson()["Property"]["value"].get<std::string>(); };
    const SmartProperty<std::string> lagoon("Lagoon");
    // The first three changes go through the holder: with SetValue, with Update, and by assignment
    // from another property. The fourth gives the record a new holder altogether.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"Western", [&] { name->SetValue("Western"); }},
        {"Japan", [&] { name->Update("Japan"); }},
        {"Lagoon", [&] { *name = lagoon; }},
        {"Harbour",
         [&] { record->SetProperty(std::make_shared<SmartProperty<std::string>>("Harbour"), record->ValueType()); }},
    };
    for (const auto& [expected, change] : changes) {
        // Leaves a snapshot that matches the record as it stands. If the change failed to mark the
        // record, the next call would hand back this old text.
        valueOf();
        change();
        EXPECT_EQ(valueOf(), expected);
    }
}

// The record's own fields count as its value does: a snapshot taken after any of them changed holds the change.
TEST_F(PropertiesTest, EveryChangeOfTheRecordReachesTheNextSnapshot) {
    const auto name = properties.GetProperty<std::string>("club", "Basic", "Local");
    const PropertyDataPtr record = properties.GetPropertyData("club");
    // Pairs a JSON member with the value expected after its setter ran. RequestTag is set before
    // it is cleared, so clearing it is a real change, and no tag has to come out as null.
    const std::vector<std::tuple<std::string, Json, std::function<void()>>> changes = {
        {"Key", "venue", [&] { record->SetKey("venue"); }},
        {"Version", 4, [&] { record->SetVersion(4); }},
        {"RequestDataContainerKey", "Cloud", [&] { record->SetRequestDataContainerKey("Cloud"); }},
        {"LoadingDataContainerKey", "Cloud", [&] { record->SetLoadingDataContainerKey("Cloud"); }},
        {"RequestTag", "sites", [&] { record->SetRequestTag("sites"); }},
        {"RequestTag", nullptr, [&] { record->SetRequestTag(std::nullopt); }},
        {"LoadingTag", "clubs", [&] { record->SetLoadingTag("clubs"); }},
    };
    for (const auto& [member, expected, change] : changes) {
        record->TakeSnapshot();
        change();
        EXPECT_EQ(record->TakeSnapshot().ToJson()[member], expected) << member;
    }
    // Changing the record's own fields must not have touched the value it holds.
    EXPECT_EQ(record->TakeSnapshot().ToJson()["Property"]["value"], "Basic");
}
