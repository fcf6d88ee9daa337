/*
 * Runs the data service mostly through a started core, from a shipped configuration down to the
 * keys in the store. Tests that need their own configuration ship it before the start, then get
 * properties, set and save them, and look at the store or start again to see what was kept. A
 * profile switch and a clearing with a restart replace the running service, so the service has to
 * be fetched from the core again afterwards. Disk writes are counted through the store's event
 * where the number of flushes matters.
 */
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/data/DataFixture.h"
#include "sdk/data/DataService.h"
#include "sdk/data/providers/DictionaryDataProvider.h"

using namespace Helvanta;
using namespace Helvanta::Data;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

// The data service as the shipped configuration starts it.
class DataServiceTest : public DataFixture {
protected:
    // A failed start is recorded as a failure but does not end the test, since an expectation and
    // not an assertion checks it.
    Ref<IDataService> Start() {
        EXPECT_TRUE(StartCore());
        return Core::Data();
    }
    // "First" keeps its keys as they are, "Second" under "p2#".
    void ShipTwoProfiles() {
        ShipConfig(
            R"({"core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "SystemClockTimeRequest"},
            "data": {"profiles": [{"key": "First", "uniqueIdentifier": ""}, {"key": "Second", "uniqueIdentifier": "p2"}]}})");
    }
    // The switch restarts the core.
    void SwitchTo(const std::string& profile) {
        // The subscription is made before the switch, so the restart cannot be missed. The wait
        // fails if no restart comes, which makes this helper unfit for a switch that is refused.
        bool restarted = false;
        const Subscription watch = Core::InitializationSucceeded().Subscribe([&] { restarted = true; });
        Core::Data()->SwitchProfile(profile);
        EXPECT_TRUE(RunUntil([&] { return restarted; }));
    }
};

TEST_F(DataServiceTest, LocalAndInternalDataComeBackAfterARelaunchBesideTheGamesOwnKeys) {
    Store().SetString("vhCompanyMain", "{\"rank\": 3}");
    ASSERT_TRUE(Store().Flush());
    {
        // The block ends the hold on the service before the core is taken down and the relaunch
        // follows.
        const Ref<IDataService> data = Start();
        EXPECT_TRUE(data->IsContainerInitialized("Internal"));
        EXPECT_TRUE(data->IsContainerInitialized("Local"));
        // Its conflict handlers come first, at a later stage of the start.
        EXPECT_TRUE(data->HasContainer("PlayFabDataPoint"));
        EXPECT_FALSE(data->IsContainerInitialized("PlayFabDataPoint"));

        data->GetProperty<int>("sessions", 0, "Local")->SetValue(4);
        data->GetProperty<std::string>("deviceId", "", data->InternalContainerKey())->SetValue("abc");
        // The game's own change waits in the store, and goes to disk with the data layer's, in one write.
        Store().SetString("vhPlayerInventory", "{\"gold\": 7}");
        int writes = 0;
        const Subscription counting = Store().Writing.Subscribe([&] { ++writes; });
        Outcome saved;
        // Saving "Internal" flushes the whole store, so the game's waiting key is written in the
        // same go and the count is 1. "Local" is saved separately afterwards.
        data->Save("Internal", [&](const std::string&, const DataResult& result) { saved.Callback()(result); });
        ASSERT_TRUE(Heard(saved));
        EXPECT_TRUE(saved.Succeeded());
        EXPECT_EQ(writes, 1);
        data->SaveImmediately("Local");
    }
    Core::Deinitialize();
    Relaunch();

    // The two containers store differently. "Local", with identifier 0, packs its properties into
    // chunk_0_0 and lists that chunk in its index, while "Internal", with identifier -1, keeps
    // each property under its own key, such as deviceId. Other keys may be present, so only a
    // superset is asked for.
    EXPECT_THAT(Store().Keys(),
                IsSupersetOf({"chunk_0_0", "dict_formatter_meta_0", "deviceId", "dataServiceCurrentProfileId",
                              "dict_formatter_meta_-1", "vhCompanyMain", "vhPlayerInventory"}));
    EXPECT_EQ(Store().GetString("dict_formatter_meta_0"), "chunk_0_0");
    EXPECT_EQ(Store().GetString("vhCompanyMain"), "{\"rank\": 3}");
    EXPECT_EQ(Store().GetString("vhPlayerInventory"), "{\"gold\": 7}");
    const Ref<IDataService> data = Start();
    EXPECT_EQ(data->GetProperty<int>("sessions", 0, "Local")->Value(), 4);
    EXPECT_EQ(data->GetProperty<std::string>("deviceId", "", "Internal")->Value(), "abc");
}

TEST_F(DataServiceTest, WorkBeforeTheStartIsRefusedAtOnce) {
    // This service is built by hand and never initialised. The codes are read without running a
    // frame, so the refusals have to arrive inside the calls themselves.
    DataService data;
    Outcome saved, deleted;
    data.Save("Local", [&](const std::string&, const DataResult& result) { saved.Callback()(result); });
    data.DeleteProperty("gold", false, deleted.Callback());
    EXPECT_EQ(saved.Code(), DataErrorCodes::CannotSaveData);
    EXPECT_EQ(deleted.Code(), DataErrorCodes::CannotSaveData);
}

TEST_F(DataServiceTest, AFailedFlushIsReportedToTheCaller) {
    const Ref<IDataService> data = Start();
    data->GetProperty<std::string>("deviceId", "", "Internal")->SetValue(std::string(100'000, 'x'));
    Outcome saved;
    std::vector<std::string> errors;
    const Subscription listening =
        data->DataSaveError().Subscribe([&](const std::string& text) { errors.push_back(text); });
    // Only the save runs without disk space; the start and the change of the value come before it.
    // The failure has to reach both the caller's callback and the service's error event, besides
    // the log.
    WithFullDisk([&] {
        data->SaveImmediately("Internal",
                              [&](const std::string&, const DataResult& result) { saved.Callback()(result); });
    });
    ASSERT_TRUE(Heard(saved));
    EXPECT_EQ(saved.Code(), DataErrorCodes::CannotSaveData);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("failed to save data container 'Internal'")));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("could not be written")));
}

TEST_F(DataServiceTest, DeletingAPropertyRemovesItFromStorageAndTheRegistry) {
    const Ref<IDataService> data = Start();
    data->GetProperty<int>("gold", 3, "Internal");
    data->SaveImmediately("Internal");
    ASSERT_TRUE(Store().HasKey("gold"));
    ASSERT_TRUE(data->GetPropertyType("gold"));
    // The reported type is that of the property object, SmartProperty<int>, and not that of the
    // int it holds.
    EXPECT_EQ(*data->GetPropertyType("gold"), typeid(SmartProperty<int>));
    std::vector<std::string> removed;
    const Subscription listening =
        data->PropertyDeleted().Subscribe([&](const std::string& key) { removed.push_back(key); });
    std::optional<bool> deleted;
    data->DeleteProperty("gold", [&](bool success) { deleted = success; });
    // The answer may come on a later frame, so the optional tells "not answered yet" from an
    // answer of false.
    ASSERT_TRUE(RunUntil([&] { return deleted.has_value(); }));
    EXPECT_TRUE(*deleted);
    EXPECT_FALSE(Store().HasKey("gold"));
    EXPECT_FALSE(data->ContainsPropertyKey("gold"));
    EXPECT_THAT(removed, ElementsAre("gold"));
    EXPECT_FALSE(data->GetPropertyType("gold"));

    Outcome twice;
    // "gems" is not registered at this point, and naming it twice changes nothing: the answer is a
    // single result, given before any frame runs. The same key is registered and saved further
    // down, where its deletion succeeds.
    data->DeleteProperties({"gems", "gems"}, false, twice.Callback());
    EXPECT_EQ(twice.Code(), DataErrorCodes::PropertyNotFound);

    // The immediate form writes before it answers.
    data->GetProperty<int>("gems", 5, "Internal");
    data->SaveImmediately("Internal");
    Outcome immediately;
    data->DeletePropertiesAndSaveImmediately({"gems"}, immediately.Callback());
    ASSERT_TRUE(Heard(immediately));
    EXPECT_TRUE(immediately.Succeeded());
    EXPECT_FALSE(Store().HasKey("gems"));
}

TEST_F(DataServiceTest, ClearingWithARestartStartsANewServiceWithAnEmptyRegistry) {
    const Ref<IDataService> first = Start();
    first->GetProperty<int>("gold", 3, "Internal");
    first->SaveImmediately("Internal");
    std::optional<bool> cleared;
    first->ClearAndReinitialize("Internal", [&](bool success) { cleared = success; });
    ASSERT_TRUE(RunUntil([&] { return cleared.has_value(); }));
    EXPECT_TRUE(*cleared);
    const Ref<IDataService> second = Core::Data();
    ASSERT_TRUE(second);
    // The reference in first keeps the old service alive, so the new one cannot get the same
    // address and the comparison of the pointers is reliable.
    EXPECT_NE(second.Get(), first.Get());
    EXPECT_FALSE(second->ContainsPropertyKey("gold"));
    EXPECT_FALSE(Store().HasKey("gold"));
}

TEST_F(DataServiceTest, ContainersAreSavedByTheirSavingMode) {
    ShipConfig(
        R"({"core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "SystemClockTimeRequest"},
        "data": {"dataContainers": [
            {"key": "Local", "uniqueDataIdentifier": "0", "serializeOnThread": false, "dataContainerDefinitionHistory": [
                {"providerTypeName": "Helvanta.Data.PlayerPrefsDataProvider",
                 "formatterTypeName": "Helvanta.Data.DictionaryContainerFormatter"}]},
            {"key": "Live", "uniqueDataIdentifier": "2", "savingMode": "Aggresive", "serializeOnThread": false,
             "dataContainerDefinitionHistory": [
                {"providerTypeName": "Helvanta.Data.PlayerPrefsDataProvider",
                 "formatterTypeName": "Helvanta.Data.DictionaryContainerFormatter",
                 "dataSerializerTypeName": "Helvanta.Data.Serialization.JsonDataSerializer"}]}]}})");
    const Ref<IDataService> data = Start();
    const auto streak = data->GetProperty<int>("streak", 1, "Live");
    // "Live" is written as soon as the property is created and again on each change, without a
    // save call. Its JSON serializer makes the stored value readable, which the check for 2 relies
    // on.
    EXPECT_TRUE(Store().HasKey("streak"));
    streak->SetValue(2);
    EXPECT_THAT(Store().GetString("streak"), HasSubstr("\"value\":2"));
    data->GetProperty<int>("coins", 5, "Local");
    data->GetProperty<int>("visits", 3, "Internal");
    EXPECT_FALSE(Store().HasKey("coins"));

    // False means that the application resumes, which saves nothing. Going into the pause writes
    // "coins" of "Local", but not "visits" of "Internal", which this event leaves alone.
    Core::UpdateHost()->ApplicationPause(false);
    EXPECT_FALSE(Store().HasKey("coins"));
    Core::UpdateHost()->ApplicationPause(true);
    EXPECT_TRUE(Store().HasKey("coins"));
    EXPECT_FALSE(Store().HasKey("visits"));
}

TEST_F(DataServiceTest, EachProfileKeepsItsDataUnderItsOwnKeys) {
    ShipTwoProfiles();
    // Fetches the service and the property on each call, because a switch restarts the core and a
    // property kept from before would belong to the old registry.
    const auto sessions = [] { return Core::Data()->GetProperty<int>("sessions", 0, "Local"); };

    EXPECT_EQ(Start()->CurrentProfileKey(), "First");
    sessions()->SetValue(1);
    Core::Data()->SaveImmediately("Local");
    SwitchTo("Second");
    EXPECT_EQ(Core::Data()->CurrentProfileKey(), "Second");
    EXPECT_EQ(sessions()->Value(), 0);
    sessions()->SetValue(2);
    Core::Data()->SaveImmediately("Local");
    EXPECT_TRUE(Store().HasKey("p2#chunk_0_0"));
    // The profile's prefix is put on the key in the store but not on the keys listed in the index:
    // the entry p2#dict_formatter_meta_0 names chunk_0_0, which is stored as p2#chunk_0_0.
    EXPECT_EQ(Store().GetString("p2#dict_formatter_meta_0"), "chunk_0_0");
    SwitchTo("First");
    EXPECT_EQ(sessions()->Value(), 1);

    // Switching to the current profile or to an unknown one leaves the current key as it is.
    // SwitchTo is not used here, as it expects a restart.
    Core::Data()->SwitchProfile("First");
    Core::Data()->SwitchProfile("Third");
    EXPECT_EQ(Core::Data()->CurrentProfileKey(), "First");
}

// What an upload of the cloud save keeps in the internal container (the time of the last synchronisation, under a
// key of the profile it belongs to) is written out as it is saved. A profile switch that comes next restarts the core
// at once: the value stays under the profile it was taken for, and the new start reads the new profile.
TEST_F(DataServiceTest, AProfileSwitchAfterAnInternalSaveKeepsEachValueUnderItsProfile) {
    ShipTwoProfiles();
    const auto lastSync = [](const std::string& profile) {
        return Core::Data()->GetProperty<std::int64_t>(DictionaryDataProvider::CreateProfileString("lastSync", profile),
                                                       0, "Internal");
    };
    const auto save = [](const std::string& profile, std::int64_t value) {
        const std::string key = DictionaryDataProvider::CreateProfileString("lastSync", profile);
        Core::Data()->GetProperty<std::int64_t>(key, 0, "Internal")->SetValue(value);
        // The save is not waited for, so the switch that follows may meet it unfinished. For
        // save("", 1) the value in memory is 101 by then, but the value read after the restart has
        // to be 1, the one held when the save was asked for.
        Core::Data()->SaveProperty(key, [](const std::string&, const DataResult&) {});
        // The value changes on after its copy was taken; the switch's restart must not take the newer one.
        Core::Data()->GetProperty<std::int64_t>(key, 0, "Internal")->SetValue(value + 100);
    };

    Start();
    save("", 1);
    SwitchTo("Second");
    EXPECT_EQ(Core::Data()->CurrentProfileKey(), "Second");
    // The internal container is shared by the profiles, so the value of the first is still found
    // while the second is current. The profile's identifier in the key is what keeps the two
    // apart.
    EXPECT_EQ(lastSync("")->Value(), 1);
    save("p2", 2);
    SwitchTo("First");
    EXPECT_EQ(Core::Data()->CurrentProfileKey(), "First");
    EXPECT_EQ(lastSync("")->Value(), 1);
    EXPECT_EQ(lastSync("p2")->Value(), 2);
}

TEST_F(DataServiceTest, TheFrameLoopsBatcherGathersRequestsOfItsWindowToo) {
    ShipConfig(
        R"({"core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "SystemClockTimeRequest"},
        "data": {"saveRequestBatcherTypeName": "CoroutineSaveRequestBatcher", "dataContainers": [
            {"key": "Local", "uniqueDataIdentifier": "0", "enableSaveBatching": true, "saveBatchingDuration": 0.2,
             "serializeOnThread": false, "dataContainerDefinitionHistory": [
                {"providerTypeName": "Helvanta.Data.PlayerPrefsDataProvider",
                 "formatterTypeName": "Helvanta.Data.StringContainerToDictionaryProviderFormatter"}]}]}})");
    const Ref<IDataService> data = Start();
    int writes = 0;
    const Subscription counting = Store().Writing.Subscribe([&] { ++writes; });
    data->GetProperty<int>("gold", 0, "Local")->SetValue(1);
    data->GetProperty<int>("gems", 0, "Local")->SetValue(2);
    data->SaveProperty("gold");
    data->SaveProperty("gems");
    // Two frames stay within the window of 0.2 s, so nothing is written yet. After 0.5 s the
    // window has ended, and the requests for "gold" and "gems" have become one write of one chunk.
    RunFrames(2);
    EXPECT_EQ(writes, 0);
    RunSeconds(0.5);
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(Store().HasKey("chunk_0_0"));
}
