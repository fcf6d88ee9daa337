/*
 * Checks how a container's controller loads stored records, sets unreadable ones aside, carries
 * data over from an earlier storage and answers requests to clear. A test first fills the store
 * through Container(...)->SaveAll or with raw strings, flushes it and calls Relaunch;
 * Controller(...) then builds a fresh controller that loads what is stored. Loaded values are read
 * back through properties, reported containers gather in formatErrors, and the log lines come from
 * TakeErrors. Text that cannot be read stays in the store under its key with .unreadable appended.
 */
#include "sdk/core/system/ApplicationPaths.h"
#include "sdk/data/DataFixture.h"
#include "sdk/data/containers/DataContainerControllers.h"

using namespace Helvanta;
using namespace Helvanta::Data;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// One container's controller over the store, with whatever history the test gives it.
class ContainerControllerTest : public DataFixture {
protected:
    // `beforeLoad` runs once the registry is up, before the controller loads what is stored.
    DataContainerController& Controller(std::vector<Definition> history, const std::string& id = "-1",
                                        const std::string& profile = "", const std::function<void()>& beforeLoad = {}) {
        configuration = {.key = "Internal",
                         .uniqueDataIdentifier = id,
                         .serializeOnThread = false,
                         .dataContainerDefinitionHistory = std::move(history)};
        node.internalDataContainer = configuration;
        properties.Initialize(&node);
        controllers = std::make_unique<DataContainerControllers>(&properties, nullptr);
        formatErrors = {};
        // Subscribed before the load, since format errors are raised while it runs.
        relay = std::make_unique<Subscription>(
            controllers->DataFormatError.Subscribe([this](const std::string& key) { formatErrors.push_back(key); }));
        if (beforeLoad) beforeLoad();
        controllers->InitializeDataContainerController(&node.internalDataContainer, profile);
        return *controllers->Find("Internal");
    }
    std::optional<int> Value(const std::string& key) {
        const PropertyDataPtr record = properties.GetPropertyData(key);
        if (!record) return std::nullopt;
        // The cast to a reference throws std::bad_cast when the property is not an int, so a wrong
        // type cannot pass as a missing value.
        return dynamic_cast<SmartProperty<int>&>(*record->Property()).Value();
    }
    static std::size_t Dumps() {
        const auto folder = Engine::Get<ApplicationPaths>().PersistentDataPath() / "DataContainerDump";
        // The empty braces make the end iterator, so the distance is the number of entries; no
        // folder means no dumps.
        return std::filesystem::exists(folder) ? std::distance(std::filesystem::directory_iterator(folder), {}) : 0;
    }

    // Members are destroyed in reverse order: relay before the controllers it listens to, these
    // before properties, and node last.
    Configuration::DataConfigNode node;
    Configuration::DataContainerConfiguration configuration;
    Properties properties;
    std::unique_ptr<DataContainerControllers> controllers;
    std::unique_ptr<Subscription> relay;
    std::vector<std::string> formatErrors;
};

TEST_F(ContainerControllerTest, AnUnreadableEntryIsSetAsideAndTheRestLoads) {
    Container(Entries(), "-1")->SaveAll({{"gold", Record("gold", 5)}, {"gems", Record("gems", 6)}}, true, nullptr);
    const std::string foreign = R"([[7, "seven"], {"7": null}])";
    // Valid JSON of the wrong shape, written over one record; each record has its own key here, so
    // gold stays readable.
    Store().SetString("gems", foreign);
    ASSERT_TRUE(Store().Flush());
    Relaunch();

    DataContainerController& controller = Controller({Entries()});
    EXPECT_TRUE(controller.IsInitialized());
    EXPECT_EQ(Value("gold"), 5);
    EXPECT_FALSE(properties.ContainsPropertyKey("gems"));
    EXPECT_EQ(Store().GetString("gems.unreadable"), foreign);
    EXPECT_FALSE(Store().HasKey("gems"));
    EXPECT_THAT(formatErrors, ElementsAre("Internal"));
    EXPECT_EQ(Dumps(), 1u);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Cannot read the stored data"), HasSubstr("Saved invalid data dump"),
                            HasSubstr("Unable to load data from container 'Internal'")));

    // It goes on saving, and the next start finds only what it saved.
    properties.GetProperty<int>("gems", 0, "Internal")->SetValue(9);
    Outcome saved;
    controller.SaveAllProperties(true, saved.Callback());
    ASSERT_TRUE(Heard(saved));
    EXPECT_TRUE(saved.Succeeded());
    Relaunch();
    Controller({Entries()});
    EXPECT_EQ(Value("gems"), 9);
}

// A clear asked for by a listener while the loaded values are being set is refused, and the asker hears so.
TEST_F(ContainerControllerTest, AClearWhileLoadedValuesAreSetIsRefusedAndReported) {
    Container(Entries(), "-1")->SaveAll({{"gold", Record("gold", 5)}}, true, nullptr);
    ASSERT_TRUE(Store().Flush());
    Relaunch();
    Outcome cleared;
    Subscription listener;
    Controller({Entries()}, "-1", "", [&] {
        // Registering gold with 0 first lets the load change it to 5, and that change calls the
        // listener in the middle of loading.
        listener = properties.GetProperty<int>("gold", 0, "Internal")->ValueChanged.Subscribe([&](int) {
            if (DataContainerController* internal = controllers->Find("Internal"))
                internal->DeleteAllProperties(cleared.Callback());
        });
    });
    EXPECT_EQ(cleared.calls, 1);
    EXPECT_EQ(cleared.Code(), DataErrorCodes::InvalidOperation);
    EXPECT_EQ(Value("gold"), 5) << "nothing was removed";
    EXPECT_TRUE(Store().HasKey("gold"));
}

TEST_F(ContainerControllerTest, AKeyIndexThatListsMissingEntriesIsSetAside) {
    Container(Chunked(), "0")->SaveAll({{"gold", Record("gold", 5)}}, true, nullptr);
    // The index names chunk_9_9, which was never saved. The chunk with gold is untouched, but gold
    // is not found without a usable index.
    Store().SetString("dict_formatter_meta_0", "\x01\x7f;chunk_9_9");
    ASSERT_TRUE(Store().Flush());
    Relaunch();

    EXPECT_TRUE(Controller({Chunked()}, "0").IsInitialized());
    EXPECT_FALSE(properties.ContainsPropertyKey("gold"));
    EXPECT_EQ(Store().GetString("dict_formatter_meta_0.unreadable"), "\x01\x7f;chunk_9_9");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("lists entries that are not stored")));
}

TEST_F(ContainerControllerTest, DataOfAnEarlierStorageIsCarriedOverAndUnreadableTextKeptFirst) {
    // The earlier storage kept no profiles; the current one keeps profile "p" under its own keys.
    Container(Entries(), "-1")->SaveAll({{"gold", Record("gold", 5)}}, true, nullptr);
    Store().SetString("p#chunk_-1_0", "not base64 at all");
    Store().SetString("p#dict_formatter_meta_-1", "chunk_-1_0");
    ASSERT_TRUE(Store().Flush());
    Relaunch();

    // The history runs from the earliest storage to the current one; gold comes from Entries after
    // the Chunked text has failed.
    EXPECT_TRUE(Controller({Entries(), Chunked()}, "-1", "p").IsInitialized());
    EXPECT_EQ(Value("gold"), 5);
    EXPECT_EQ(Dumps(), 1u);
    EXPECT_EQ(Store().GetString("p#chunk_-1_0.unreadable"), "not base64 at all");
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Cannot read the stored data"), HasSubstr("Saved invalid data dump")));
    // No format error is raised, since the earlier storage still supplied the data.
    EXPECT_TRUE(formatErrors.empty());

    // The carried-over data is now in the current storage.
    Relaunch();
    // Entries is left out of the history, so 5 can only come from the Chunked storage.
    Controller({Chunked()}, "-1", "p");
    EXPECT_EQ(Value("gold"), 5);
}

TEST_F(ContainerControllerTest, ClearingAContainerThatNeverStartedReportsItsFailure) {
    node.dataContainers.push_back({.key = "Later", .initializeAutomatically = false, .uniqueDataIdentifier = "5"});
    node.dataContainers.back().dataContainerDefinitionHistory.push_back(Chunked());
    Controller({Entries()});
    // With initializeAutomatically off the container is registered but not started. The pointer to
    // back() holds only until dataContainers grows.
    controllers->InitializeDataContainerController(&node.dataContainers.back(), "");

    Outcome cleared;
    controllers->ClearAll(cleared.Callback());
    EXPECT_EQ(cleared.calls, 1);
    // Internal can be cleared and Later cannot, yet the asker gets one combined answer, with the
    // failed container named in the details.
    EXPECT_EQ(cleared.Code(), DataErrorCodes::CombinedOperationFailed);
    EXPECT_THAT(cleared.result->ErrorDetails(), HasSubstr("Container 'Later' failed"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to delete properties in 'Later'")));
}
