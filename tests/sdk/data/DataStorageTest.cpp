#include "sdk/data/DataFixture.h"
#include "sdk/data/containers/StringSerializedDataContainer.h"
#include "sdk/data/providers/ProviderKeysCache.h"

using namespace Helvanta::Data;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using Formatter = StringContainerToDictionaryProviderFormatter;

class DataStorageTest : public DataFixture {};

TEST_F(DataStorageTest, ChunksAreCutOnlyBetweenCharactersAndJoinBack) {
    const std::size_t max = Formatter::MaxStringLength;
    const struct {
        std::string text;
        std::vector<std::size_t> sizes;
    } cases[] = {
        {std::string(max, 'a'), {max}},
        {std::string(max + 1, 'a'), {max, 1}},
        {"", {}},
        // A two-byte character would straddle the cut: it goes whole into the next chunk.
        {std::string(max - 1, 'a') + "\xC3\xA9" + "b", {max - 1, 3}},
        {std::string(max - 2, 'a') + "\xE6\x97\xA5", {max - 2, 3}},
    };
    for (const auto& [text, sizes] : cases) {
        std::vector<std::size_t> found;
        std::string joined;
        for (const std::string_view chunk : Formatter::Chunks(text)) {
            found.push_back(chunk.size());
            joined += chunk;
        }
        EXPECT_EQ(found, sizes);
        EXPECT_EQ(joined, text);
    }
}

TEST_F(DataStorageTest, GroupsAreStoredAsChunksListedInTheKeyIndexAndReadBack) {
    {
        auto container = Container(Chunked(), "12", "p2");
        Outcome saved;
        container->SaveAll({{"rank", Record("rank", 5)}, {"offer", Record<std::string>("offer", "gold", "shop")}}, true,
                           saved.Callback());
        ASSERT_TRUE(Heard(saved));
        ASSERT_TRUE(saved.Succeeded());
    }
    EXPECT_THAT(Store().Keys(), ElementsAre("p2#chunk_12_0", "p2#chunk_12_0__shop", "p2#dict_formatter_meta_12"));
    EXPECT_EQ(Store().GetString("p2#dict_formatter_meta_12"), "chunk_12_0__shop;chunk_12_0");

    Relaunch();
    PropertiesData loaded;
    ASSERT_TRUE(Container(Chunked(), "12", "p2")->TryLoadAll(loaded, nullptr));
    ASSERT_THAT(loaded, ElementsAre(Pair("offer", testing::_), Pair("rank", testing::_)));
    EXPECT_EQ(loaded["offer"]->LoadingTag(), "shop");
    EXPECT_EQ(dynamic_cast<Helvanta::SmartProperty<int>&>(*loaded["rank"]->Property()).Value(), 5);
}

// The controller hands over the same records again while none came, went or moved, and most saves change only values;
// each save still follows every change in them: a value, a record's tag or key, and records given one by one between.
TEST_F(DataStorageTest, SavingTheHeldRecordsAgainFollowsWhatChangedInThem) {
    auto container = Container(Chunked(), "12", "p2");
    const auto rank = Record("rank", 5);
    const auto offer = Record<std::string>("offer", "gold", "shop");
    const PropertiesData held{{"offer", offer}, {"rank", rank}};
    const auto saved = [&] {
        Outcome outcome;
        container->SaveHeld(held, 41, true, outcome.Callback());
        EXPECT_TRUE(Heard(outcome) && outcome.Succeeded());
        PropertiesData loaded;
        EXPECT_TRUE(Container(Chunked(), "12", "p2")->TryLoadAll(loaded, nullptr));
        std::vector<std::string> seen;
        for (const auto& [key, record] : loaded)
            seen.push_back(key + " " + record->Key() + " " + record->LoadingTag() + " " + record->ValueText());
        return seen;
    };
    EXPECT_THAT(saved(), ElementsAre(R"(offer offer shop "gold")", "rank rank  5"));
    dynamic_cast<Helvanta::SmartProperty<int>&>(*rank->Property()).SetValue(6);
    offer->SetRequestTag("bag");
    EXPECT_THAT(saved(), ElementsAre(R"(offer offer bag "gold")", "rank rank  6"));
    rank->SetKey("level");
    EXPECT_THAT(saved(), ElementsAre(R"(offer offer bag "gold")", "rank level  6"));
    container->SaveProperty(Record("extra", 1), true, nullptr);
    EXPECT_THAT(saved(), ElementsAre(R"(offer offer bag "gold")", "rank level  6"));
}

TEST_F(DataStorageTest, LongTextInAMultiByteScriptSurvivesItsChunks) {
    // Three bytes a character, so that a cut by length alone would split one.
    std::string text;
    for (int i = 0; i < 100'000; ++i) text += "\xE6\x97\xA5";
    Container(Chunked(JsonText), "3")->SaveAll({{"name", Record("name", text)}}, true, nullptr);
    ASSERT_TRUE(Store().HasKey("chunk_3_1"));
    EXPECT_NE(static_cast<unsigned char>(Store().GetString("chunk_3_1").front()) & 0xC0, 0x80);

    Relaunch();
    PropertiesData loaded;
    ASSERT_TRUE(Container(Chunked(JsonText), "3")->TryLoadAll(loaded, nullptr));
    EXPECT_EQ(dynamic_cast<Helvanta::SmartProperty<std::string>&>(*loaded["name"]->Property()).Value(), text);
}

TEST_F(DataStorageTest, TheKeyIndexFollowsTheEntriesAndGoesWithTheLast) {
    auto container = Container(Entries(), "-1");
    container->SaveAll({{"a", Record("a", 1)}, {"b", Record("b", 2)}}, true, nullptr);
    EXPECT_EQ(Store().GetString("dict_formatter_meta_-1"), "a;b");
    container->SaveAll({{"b", Record("b", 2)}}, true, nullptr);
    EXPECT_THAT(Store().Keys(), ElementsAre("b", "dict_formatter_meta_-1"));
    EXPECT_EQ(Store().GetString("dict_formatter_meta_-1"), "b");
    container->SaveAll({}, true, nullptr);
    EXPECT_THAT(Store().Keys(), IsEmpty());

    EXPECT_THAT(ProviderKeysCache::DeserializeMetadataKeys("a;;b;a"), ElementsAre("a", "", "b"));
    EXPECT_THAT(ProviderKeysCache::DeserializeMetadataKeys(""), IsEmpty());
}

TEST_F(DataStorageTest, APropertyIsSavedAndDeletedAloneInItsOwnEntry) {
    auto container = Container(Entries(), "-1");
    container->SaveAll({{"a", Record("a", 1)}, {"b", Record("b", 2)}}, true, nullptr);
    const std::string storedB = Store().GetString("b");
    container->SaveProperty(Record("a", 10), true, nullptr);
    EXPECT_EQ(Store().GetString("b"), storedB);
    EXPECT_THAT(Store().GetString("a"), HasSubstr("10"));

    Outcome deleted;
    container->DeleteProperties({"a", "missing"}, true, deleted.Callback());
    EXPECT_EQ(deleted.Code(), DataErrorCodes::PropertyNotFound);
    EXPECT_TRUE(Store().HasKey("a"));
    container->DeleteProperty("a", true, deleted.Callback());
    ASSERT_TRUE(Heard(deleted, 2));
    EXPECT_TRUE(deleted.Succeeded());
    EXPECT_THAT(Store().Keys(), ElementsAre("b", "dict_formatter_meta_-1"));
}

// A read of a key that the container lacks says so in the log, unless the reader asked to be told quietly.
TEST_F(DataStorageTest, AMissingValueReadsAsTheDefaultWithALineOfTheLog) {
    auto container = Container(Entries(), "-1");
    container->SaveAll({{"a", Record("a", 7)}}, true, nullptr);
    EXPECT_EQ(container->GetPropertyValue<int>("a"), 7);
    EXPECT_EQ(container->TryGetPropertyValue<int>("missing"), std::nullopt);
    EXPECT_THAT(TakeErrors(), IsEmpty());
    EXPECT_EQ(container->GetPropertyValue<int>("missing"), 0);
    EXPECT_EQ(container->GetPropertyValue<int>("missing", 3), 3);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Property not found: missing"), HasSubstr("Property not found: missing")));
}

TEST_F(DataStorageTest, DeletingEverythingIsNotUndoneByTheNextSave) {
    auto container = Container(Chunked());
    container->SaveAll({{"old", Record("old", 1)}}, true, nullptr);
    Outcome deleted;
    container->DeleteAll(deleted.Callback());
    ASSERT_TRUE(Heard(deleted));
    ASSERT_TRUE(deleted.Succeeded());
    container->SaveProperty(Record("new", 2), true, nullptr);

    PropertiesData loaded;
    ASSERT_TRUE(Container(Chunked())->TryLoadAll(loaded, nullptr));
    EXPECT_THAT(loaded, ElementsAre(Pair("new", testing::_)));
}

// A save still on a worker when the container is cleared, as a reset, a profile's clearing or taking the other side of
// a conflict does, never writes its picture back; a save asked for after the clear lands, and brings none of the old
// records along.
TEST_F(DataStorageTest, AClearSupersedesTheSavesStillOnAWorkerButNotTheOnesAfterIt) {
    const std::function<void(DataContainer&, ResultCallback)> clears[] = {
        [](DataContainer& container, ResultCallback done) { container.DeleteAll(std::move(done)); },
        [](DataContainer& container, ResultCallback done) { container.ClearProfileData("p2", std::move(done)); },
        // A conflict settled for the other side, here an empty one.
        [](DataContainer& container, ResultCallback done) {
            const Subscription listener =
                container.DataConflict.Subscribe([](const ConflictingContainersByProfile&,
                                                    const ConflictActions& actions) { actions.useAlternative(); });
            container.Provider()->DataUpdateConflict()(
                {}, {.useAlternative = [&container] { container.Provider()->DeleteAll(nullptr); }});
            done(Succeeded());
        },
    };
    for (const auto& clear : clears) {
        auto container = Container(Chunked(), "7", "p2");
        container->SaveAll({{"old", Record("old", 1)}}, true, nullptr);
        container->serializeOnThread = true;
        Outcome before, cleared, after;
        container->SaveProperty(Record("older", 2), false,
                                [&](const PropertyDataPtr&, const DataResult& result) { before.Callback()(result); });
        clear(*container, cleared.Callback());
        container->SaveProperty(Record("new", 3), false,
                                [&](const PropertyDataPtr&, const DataResult& result) { after.Callback()(result); });
        Workers::WaitForAll();
        ASSERT_TRUE(Heard(before) && Heard(cleared) && Heard(after));
        EXPECT_TRUE(before.Succeeded());
        EXPECT_TRUE(cleared.Succeeded());
        EXPECT_TRUE(after.Succeeded());

        PropertiesData loaded;
        ASSERT_TRUE(Container(Chunked(), "7", "p2")->TryLoadAll(loaded, nullptr));
        std::vector<std::string> keys;
        for (const auto& [key, record] : loaded) keys.push_back(key);
        EXPECT_THAT(keys, ElementsAre("new"));
        container->DeleteAll(nullptr);
        RunFrames(2);
    }
}

TEST_F(DataStorageTest, AFlushThatFailsIsReportedAsFailed) {
    auto container = Container(Chunked());
    Outcome saved;
    WithFullDisk(
        [&] { container->SaveAll({{"rank", Record("rank", std::string(100'000, 'x'))}}, true, saved.Callback()); });
    ASSERT_TRUE(Heard(saved));
    EXPECT_EQ(saved.Code(), DataErrorCodes::CannotSaveData);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("could not be written")));
    // The writes wait in the store for the next flush.
    EXPECT_TRUE(Store().Flush());
}

// Entries written out on a worker land in the order they were asked for, each with the value of its moment, and one
// asked for at once takes the older ones along instead of overtaking them.
TEST_F(DataStorageTest, EntriesFromAWorkerLandInOrderWithTheValuesOfTheirMoment) {
    auto container = Container(Entries(Binary), "-1");
    container->serializeOnThread = true;
    const auto gold = Record("gold", 1);
    auto& value = dynamic_cast<Helvanta::SmartProperty<int>&>(*gold->Property());
    std::vector<std::string> heard;
    const auto hear = [&](const std::string& what) {
        return [&heard, what](const PropertyDataPtr&, const DataResult& result) {
            heard.push_back(what + (result->IsSuccess() ? "" : " failed"));
        };
    };

    container->SaveProperty(gold, false, hear("first"));
    value.SetValue(2);
    EXPECT_FALSE(Store().HasKey("gold"));
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(Container(Entries(Binary), "-1")->GetPropertyValue<int>("gold"), 1);

    container->SaveProperty(gold, false, hear("on a worker"));
    value.SetValue(3);
    container->SaveProperty(gold, true, hear("at once"));
    EXPECT_EQ(Container(Entries(Binary), "-1")->GetPropertyValue<int>("gold"), 3);
    Workers::WaitForAll();
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 3; }));
    RunFrames(2);
    EXPECT_THAT(heard, ElementsAre("first", "on a worker", "at once"));
    EXPECT_EQ(Container(Entries(Binary), "-1")->GetPropertyValue<int>("gold"), 3);
}

// Readable JSON is written where it is asked for, even by a container that would serialise on a worker.
TEST_F(DataStorageTest, AJsonEntryIsWrittenAtOnceEvenWhereAWorkerWouldWriteIt) {
    auto container = Container(Entries(), "-1");
    container->serializeOnThread = true;
    Outcome saved;
    container->SaveProperty(Record("gold", 7), false,
                            [&](const PropertyDataPtr&, const DataResult& result) { saved.Callback()(result); });
    EXPECT_THAT(Store().GetString("gold"), HasSubstr("\"value\":7")) << "no worker took it";
    ASSERT_TRUE(Heard(saved));
    EXPECT_TRUE(saved.Succeeded());
}

// A deletion waits for the saves before it: an older save never brings the entry back, nor is a save that came first
// reported missing.
TEST_F(DataStorageTest, ADeletionBehindAWorkersSaveRemovesWhatThatSaveWrote) {
    auto container = Container(Entries(Binary), "-1");
    container->serializeOnThread = true;
    Outcome saved, deleted;
    container->SaveProperty(Record("gems", 4), false,
                            [&](const PropertyDataPtr&, const DataResult& result) { saved.Callback()(result); });
    container->DeleteProperty("gems", true, deleted.Callback());
    ASSERT_TRUE(Heard(deleted));
    Workers::WaitForAll();
    RunFrames(3);
    EXPECT_TRUE(saved.Succeeded());
    EXPECT_TRUE(deleted.Succeeded());
    EXPECT_FALSE(Store().HasKey("gems"));

    // Clearing the whole container, as a reset does, too.
    container->SaveProperty(Record("gold", 9), false, nullptr);
    Outcome cleared;
    container->DeleteAll(cleared.Callback());
    ASSERT_TRUE(Heard(cleared));
    Workers::WaitForAll();
    RunFrames(3);
    EXPECT_TRUE(cleared.Succeeded());
    EXPECT_FALSE(Store().HasKey("gold"));
}

// A container that goes down writes out at once what is still on a worker: the restart after it reads the store.
TEST_F(DataStorageTest, ASaveStillOnAWorkerIsStoredOnTheWayDown) {
    auto container = Container(Entries(Binary), "-1");
    container->serializeOnThread = true;
    Outcome saved;
    container->SaveProperty(Record<std::string>("profile", "p2"), false,
                            [&](const PropertyDataPtr&, const DataResult& result) { saved.Callback()(result); });
    container->Deinitialize();
    EXPECT_EQ(Container(Entries(Binary), "-1")->GetPropertyValue<std::string>("profile"), "p2");
    ASSERT_TRUE(Heard(saved));
    EXPECT_TRUE(saved.Succeeded());
    Workers::WaitForAll();
    RunFrames(2);
    EXPECT_EQ(saved.calls, 1);
}

// The game's own containers keep everything in chunks and write them out on a worker: one going down writes out at
// once what is still there, as nothing would be left to land it afterwards.
TEST_F(DataStorageTest, AChunkedSaveStillOnAWorkerIsStoredOnTheWayDown) {
    auto container = Container(Chunked());
    container->serializeOnThread = true;
    Outcome kept;
    container->SaveProperty(Record("rank", 4), false,
                            [&](const PropertyDataPtr&, const DataResult& result) { kept.Callback()(result); });
    container->Deinitialize();
    EXPECT_TRUE(Store().HasKey("chunk_7_0"));
    ASSERT_TRUE(Heard(kept));
    EXPECT_TRUE(kept.Succeeded());
    Workers::WaitForAll();
    RunFrames(2);
    EXPECT_EQ(kept.calls, 1);

    Relaunch();
    PropertiesData loaded;
    ASSERT_TRUE(Container(Chunked())->TryLoadAll(loaded, nullptr));
    EXPECT_THAT(loaded, ElementsAre(Pair("rank", testing::_)));
}
