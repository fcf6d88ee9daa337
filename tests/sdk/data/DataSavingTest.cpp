/*
 * Checks when and what the save controller and the container controllers write. Values are set in
 * the property registry, a save is asked for through the saver or directly through a container's
 * controller, and the result is read back from the store by a separate container. Batched requests
 * need frames to run before they land, while immediate ones are written within the call. Callbacks
 * are counted as well as checked, since a save must report once and not merely succeed.
 */
#include "engine/core/async/Worker.h"
#include "sdk/data/DataFixture.h"
#include "sdk/data/containers/DataContainerControllers.h"
#include "sdk/data/saving/DataSaveController.h"

using namespace Helvanta;
using namespace Helvanta::Data;
using testing::ElementsAre;
using testing::HasSubstr;

// Three containers over the store, without the core: "A" and "B" save at once, "Batched" gathers requests for 0.1 s.
class DataSavingTest : public DataFixture {
protected:
    DataSavingTest() {
        for (const auto& [key, id, batched] :
             {std::tuple{"A", "10", false}, {"B", "11", false}, {"Batched", "12", true}}) {
            node.dataContainers.push_back({.key = key,
                                           .uniqueDataIdentifier = id,
                                           .enableSaveBatching = batched,
                                           .saveBatchingDuration = 0.1f,
                                           .serializeOnThread = false});
            node.dataContainers.back().dataContainerDefinitionHistory.push_back(Chunked());
        }
        properties.Initialize(&node);
        controllers.InitializeDataContainerControllers(Configuration::GetAllDataContainers(&node), "");
        saver.Initialize("Internal", "TaskSaveRequestBatcher");
        // Counts writes of the whole store and not saved containers, so several requests gathered
        // into one batch add one.
        writes = Store().Writing.Subscribe([this] { ++flushes; });
    }

    // The value is a default for a key that is not registered yet. To change a registered
    // property, the tests call SetValue on the result.
    std::shared_ptr<SmartProperty<int>> Property(const std::string& key, const std::string& container, int value = 0) {
        return properties.GetProperty<int>(key, value, container);
    }
    // What a fresh container finds stored for the key.
    std::optional<int> Stored(const std::string& id, const std::string& key) {
        // Reads through a new container instead of the registry, so a value that was set but never
        // saved is not found. The cast to a reference throws if the stored property is not an int.
        PropertiesData loaded;
        Container(Chunked(), id)->TryLoadAll(loaded, nullptr);
        const auto found = loaded.find(key);
        if (found == loaded.end()) return std::nullopt;
        return dynamic_cast<SmartProperty<int>&>(*found->second->Property()).Value();
    }

    Configuration::DataConfigNode node;
    Properties properties;
    DataContainerControllers controllers{&properties, nullptr};
    DataSaveController saver{&properties, &controllers};
    int flushes = 0;
    Subscription writes;
};

TEST_F(DataSavingTest, RequestsOfOneFrameAreSavedInOneBatch) {
    Property("gold", "Batched")->SetValue(5);
    Property("gems", "Batched")->SetValue(6);
    std::vector<std::string> heard;
    const auto listen = [&](const std::string& key, const DataResult& result) {
        heard.push_back(key + (result->IsSuccess() ? " saved" : " failed"));
    };
    saver.SaveProperty("gold", false, listen);
    saver.SaveProperty("gems", false, listen);
    saver.SaveContainer("Batched", false, listen);
    EXPECT_EQ(flushes, 0);

    // The window is 0.1 s, so 0.5 s is well past it. All three requests then share one write, yet
    // each listener hears the key it asked for, in the order of the requests.
    RunSeconds(0.5);
    EXPECT_EQ(flushes, 1);
    EXPECT_THAT(heard, ElementsAre("gold saved", "gems saved", "Batched saved"));
    EXPECT_EQ(Stored("12", "gold"), 5);
    EXPECT_EQ(Stored("12", "gems"), 6);
}

TEST_F(DataSavingTest, AnImmediateRequestEndsTheWindowAndSavesAtOnce) {
    Property("gold", "Batched", 5);
    saver.SaveProperty("gold", false, nullptr);
    // The request for "gold" is still waiting in its window here. The immediate one takes it
    // along, so the count is 1 at once and stays 1 after the window would have ended.
    saver.SaveContainer("Batched", true, nullptr);
    EXPECT_EQ(flushes, 1);
    RunSeconds(0.5);
    EXPECT_EQ(flushes, 1);
    TakeErrors();
}

TEST_F(DataSavingTest, AMovedPropertyIsWrittenToItsNewContainerBeforeItLeavesTheOld) {
    Property("gold", "A", 7);
    saver.SaveContainer("A", true, nullptr);
    properties.MoveProperties("A", "B");
    std::vector<std::string> order;
    const Subscription watch = saver.WillSaveContainer.Subscribe([&](const std::string& key) { order.push_back(key); });
    Outcome outcome;
    // "gold" now belongs to "B" but is still stored under "A". Saving "A" therefore saves "B"
    // first: if the order were reversed, a failure between the two writes would leave the value in
    // neither place.
    saver.SaveContainer("A", true, [&](const std::string&, const DataResult& result) { outcome.Callback()(result); });

    ASSERT_TRUE(Heard(outcome));
    EXPECT_THAT(order, ElementsAre("B", "A"));
    EXPECT_TRUE(outcome.Succeeded());
    EXPECT_TRUE(properties.MovedProperties().empty());
    EXPECT_EQ(Stored("10", "gold"), std::nullopt);
    EXPECT_EQ(Stored("11", "gold"), 7);
}

TEST_F(DataSavingTest, SavingEverythingReportsExactlyOnce) {
    // Nothing left to save after the moved properties.
    Property("gold", "A", 1);
    Property("gems", "B", 2);
    properties.MoveProperties("A", "B");
    Outcome all;
    saver.SaveAll(true, all.Callback());
    ASSERT_TRUE(Heard(all));
    // Two more frames give a second, mistaken report the time to arrive before the calls are
    // counted.
    RunFrames(2);
    EXPECT_EQ(all.calls, 1);
    EXPECT_TRUE(all.Succeeded());

    // A moved-properties save that fails, while a batched container reports later.
    Property("tickets", "Batched", 3);
    saver.SaveContainer("Batched", false, nullptr);
    properties.MoveProperties("B", "A");
    Outcome failed;
    // The disk is full only for this call. The moved properties cannot be written, so the failure
    // is reported, and the batched container, whose window is still open, must not add a second
    // report when it ends later.
    WithFullDisk([&] { saver.SaveAll(false, failed.Callback()); });
    ASSERT_TRUE(Heard(failed));
    EXPECT_EQ(failed.calls, 1);
    EXPECT_EQ(failed.Code(), DataErrorCodes::CannotSaveData);
    RunSeconds(0.5);
    EXPECT_EQ(failed.calls, 1);
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("could not be written")));
}

TEST_F(DataSavingTest, AGroupWithoutAContainerStillEndsTheSaveByGroups) {
    // The comma runs Property first, for its effect of registering "gold", and drops its result;
    // the argument passed on is the key "gold".
    const PropertyDataPtr gold = properties.GetPropertyData((Property("gold", "A", 1), "gold"));
    auto stray = Record("stray", 2);
    stray->SetLoadingDataContainerKey("Gone");
    Outcome outcome;
    saver.SavePropertiesExplicit({gold, stray}, true, outcome.Callback());

    ASSERT_TRUE(Heard(outcome));
    RunFrames(2);
    EXPECT_EQ(outcome.calls, 1);
    // One group fails because no container "Gone" exists, so the combined result is a failure,
    // although the group of "A" is stored. The saving marks of both groups must be gone too, or
    // the properties would count as being saved for good.
    EXPECT_EQ(outcome.Code(), DataErrorCodes::CombinedOperationFailed);
    EXPECT_FALSE(saver.IsSavingProperty(stray));
    EXPECT_FALSE(saver.IsSavingPropertyInContainer("Gone"));
    EXPECT_FALSE(saver.IsSavingPropertyInContainer("A"));
    EXPECT_EQ(Stored("10", "gold"), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'Gone' does not exist")));
}

// A container's save carries the records that it holds at that moment: one registered, removed or registered anew
// since the last save, queued for deletion or moved to another container, as much as one whose value changed.
TEST_F(DataSavingTest, EachSaveCarriesTheRecordsThatTheContainerHoldsThen) {
    DataContainerController& a = *controllers.Find("A");
    const auto save = [&] {
        Outcome saved;
        a.SaveAllProperties(true, saved.Callback());
        return Heard(saved) && saved.Succeeded();
    };
    Property("gold", "A", 1);
    ASSERT_TRUE(save());
    Property("gems", "A", 5);
    ASSERT_TRUE(save());
    EXPECT_EQ(Stored("10", "gold"), 1);
    EXPECT_EQ(Stored("10", "gems"), 5);

    properties.RemoveProperty("gold");
    ASSERT_TRUE(save());
    EXPECT_EQ(Stored("10", "gold"), std::nullopt);
    // Registered anew after its removal, the property starts from the new default, so 3 is stored
    // and not the earlier 1.
    Property("gold", "A", 3);
    ASSERT_TRUE(save());
    EXPECT_EQ(Stored("10", "gold"), 3);

    // The property stays in the registry but is queued for deletion, which is enough for the next
    // save to leave it out.
    a.SetPropertiesToDelete({properties.GetPropertyData("gems")});
    ASSERT_TRUE(save());
    EXPECT_EQ(Stored("10", "gems"), std::nullopt);
    EXPECT_EQ(Stored("10", "gold"), 3);

    properties.MoveProperties("A", "B");
    ASSERT_TRUE(save());
    EXPECT_EQ(Stored("10", "gold"), std::nullopt);
}

TEST_F(DataSavingTest, AnOlderPictureFromAWorkerNeverLandsAfterANewerOne) {
    DataContainerController& a = *controllers.Find("A");
    a.Container()->serializeOnThread = true;
    const auto gold = Property("gold", "A", 1);
    Outcome threaded, immediate;
    a.SaveAllProperties(false, threaded.Callback());
    // The threaded save was asked for while the value was 1, the immediate one while it is 2.
    // Whenever the worker finishes, its older records must not replace the newer ones, yet its
    // caller still hears a success.
    gold->SetValue(2);
    a.SaveAllProperties(true, immediate.Callback());
    ASSERT_TRUE(Heard(immediate));
    EXPECT_TRUE(immediate.Succeeded());

    ASSERT_TRUE(RunUntil([&] { return threaded.calls > 0; }));
    EXPECT_TRUE(threaded.Succeeded());
    EXPECT_EQ(Stored("10", "gold"), 2);
}

// A worker writes the records out; what it writes is what they held when the save was asked for.
TEST_F(DataSavingTest, AThreadedSaveStoresTheValuesOfTheMomentItWasAskedFor) {
    DataContainerController& a = *controllers.Find("A");
    a.Container()->serializeOnThread = true;
    const auto gold = Property("gold", "A", 1);
    const auto gems = Property("gems", "A", 5);
    Outcome first, second;
    // Waiting for the workers alone is not enough, because the callback comes on a later frame.
    // Each round therefore waits for them first and then looks at the count.
    const auto landed = [this](const Outcome& outcome) {
        return RunUntil([&] {
            Workers::WaitForAll();
            return outcome.calls > 0;
        });
    };
    a.SaveAllProperties(false, first.Callback());
    gold->SetValue(2);
    gems->SetValue(6);
    ASSERT_TRUE(landed(first));
    EXPECT_TRUE(first.Succeeded());
    EXPECT_EQ(Stored("10", "gold"), 1);
    EXPECT_EQ(Stored("10", "gems"), 5);

    a.SaveAllProperties(false, second.Callback());
    ASSERT_TRUE(landed(second));
    EXPECT_EQ(Stored("10", "gold"), 2);
    EXPECT_EQ(Stored("10", "gems"), 6);
}
