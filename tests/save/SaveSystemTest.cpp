/*
 * Drives the save system through its public calls against a real key-value store and an in-memory
 * cloud. The tests save one value from each of three categories, then relaunch, damage, clear,
 * reset or merge, and compare what can be read back with the raw keys left in the store. Keys
 * carry the slot's prefix, "vh" at the start, except those such as MusicVolumeNormalized that
 * belong to no slot. Cloud tests attach the mirror explicitly, and whether that happens before or
 * after the saves decides which values the cloud already holds.
 */
#include "save/ICloudMirror.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"
#include "support/SystemsFixture.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;

namespace {

using enum PrefsKeysEnum;
using Category = PrefsTypeEnum;

struct FakeCloud : Object, ICloudMirror {
    std::optional<KeyValueStore::Value> GetProperty(const std::string& key) const override {
        return values.contains(key) ? std::optional(values.at(key)) : std::nullopt;
    }
    void SaveData(const std::string& key, const KeyValueStore::Value& value) override { values[key] = value; }
    // The one-frame wait keeps a reset visibly pending. The list is taken by value because the
    // coroutine still reads it after it resumes.
    Task<> ClearKeysAsync(std::vector<std::string> keys) override {
        co_await NextFrame();
        for (const std::string& key : keys) values.erase(key);
    }
    void ClearData(std::function<void(bool)> callback) override { callback(false); }
    void SaveDataPoint() override {}
    // Snapshots the values, so a test can tell what was in the mirror at an upload from what was
    // written to it later.
    void SaveDataPointNow() override { uploaded = values; }

    KeyValueStore::Values values, uploaded;
};

class SaveSystemTest : public SystemsFixture {
protected:
    static Ref<SaveSystem> Save() { return Systems::Get<SaveSystem>(); }
    static KeyValueStore& Store() { return Engine::Get<KeyValueStore>(); }

    static void SaveOneOfEach() {
        Save()->SaveInt(NumFreeBoxes, Category::Store, 3);
        Save()->SaveFloat(MusicVolumeNormalized, Category::Setting, 0.25f);
        Save()->Save(CompanyMain, Category::ProductionSite, std::vector{1, 2});
    }
    static void ExpectOneOfEach() {
        std::vector<int> company;
        EXPECT_TRUE(Save()->Load(CompanyMain, company));
        EXPECT_THAT(company, ElementsAre(1, 2));
        EXPECT_EQ(Save()->GetInt(NumFreeBoxes), 3);
        EXPECT_EQ(Save()->GetFloat(MusicVolumeNormalized), 0.25f);
    }

    // The save system is handed this object's address, so it has to live as long as the test does.
    FakeCloud cloud;
};

TEST_F(SaveSystemTest, TheCatalogueKeepsTheNumbersAndMarksThatSavesRelyOn) {
    EXPECT_EQ(Enum::Number(CompanyMain), 4);
    EXPECT_EQ(Enum::Parse<PrefsKeysEnum>("LastUsedDeviceIdList"), PrefsKeysEnum{219});
    // LastUsedDeviceIdList has number 219, so the first 220 entries end with it. Keys added after
    // that do not disturb the counts below, while renumbering or remarking an older key does.
    const auto keys = PrefsKeys::All().first(220);
    EXPECT_EQ(std::ranges::count_if(keys, SaveSystem::IsOnlineData), 171);
    EXPECT_EQ(std::ranges::count_if(keys, PrefsKeys::IsSavedInContainer), 106);
    EXPECT_EQ(std::ranges::count_if(keys, PrefsKeys::IsPersistentData), 90);
}

TEST_F(SaveSystemTest, WhatWasPersistedComesBackAfterARelaunch) {
    SaveOneOfEach();
    EXPECT_TRUE(Save()->SaveToPersistentLocation());
    // Item1 is the category: 6 is the number Store also has as prefsType in an export.
    EXPECT_THAT(Store().GetString("vh"), HasSubstr(R"("vhNumFreeBoxes":{"Item1":6,"Item2":1})"));
    // Saved after the persist call, so the relaunch drops it and the fallback -1 comes back.
    Save()->SaveInt(NumFreeSpins, Category::Store, 9);
    Relaunch();
    ExpectOneOfEach();
    EXPECT_EQ(Save()->GetInt(NumFreeSpins, -1), -1);
}

TEST_F(SaveSystemTest, AnUnreadableIndexIsKeptAsideAndRebuilt) {
    SaveOneOfEach();
    // Four kinds of damage: JSON cut off midway, an array, a null, and an object whose entry has
    // the wrong shape. The last three parse as JSON, so a check of syntax alone would let them
    // through.
    for (const std::string damage : {R"({"vhCompanyMain":{"Item1")", "[1]", "null", R"({"Saves": 5})"}) {
        Store().SetString("vh", damage);
        Relaunch();
        ExpectOneOfEach();
        EXPECT_EQ(Store().GetString(PlayerPrefSaveConfig::UnreadableIndexKey("vh")), damage);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("unreadable save index")));
        // The second launch shows that the values do not depend on the damaged index being
        // repaired only in memory.
        Relaunch();
        ExpectOneOfEach();
    }
}

TEST_F(SaveSystemTest, SlotsKeepTheirProgressApart) {
    SaveOneOfEach();
    const Ref<SaveSettings> settings = GameSettings::GetSetting<SaveSettings>();
    for (const char* id : {"b", "c"}) settings->AddSave(id);
    settings->RemoveSave("c");
    EXPECT_THAT(settings->Saves(), ElementsAre("b"));

    settings->SaveGameId = "b";
    // CompanyMain's full key was built while "vh" was current and stays cached after the slot
    // changes; only the uncached call sees "b". Code that switches slots cannot count on
    // GetFullKey to follow for keys already used.
    EXPECT_EQ(Save()->GetFullKey(CompanyMain), "vhCompanyMain");
    EXPECT_EQ(SaveSystem::GetFullKeyNoCache(CompanyMain), "bCompanyMain");
    Save()->SaveInt(LastLoadedSite, Category::Setting, 1);
    Save()->ClearSaveKeys("vh");
    // LastLoadedSite is first used after the switch, so it gets the "b" prefix and survives the
    // clearing of "vh". The volume and the list of saves have no slot prefix and stay too.
    EXPECT_THAT(Store().Keys(), ElementsAre("MusicVolumeNormalized", "Saves", "bLastLoadedSite"));
}

TEST_F(SaveSystemTest, ClearingTakesWhatWasAskedForAndNoMore) {
    SaveOneOfEach();
    // Written straight to the store, without the save system, so even clearing all keys has to
    // leave it.
    Store().SetInt("foreign", 1);
    LocalSaveStore().ClearPrefType(Category::Store);
    EXPECT_FALSE(Save()->KeyExists(NumFreeBoxes));
    EXPECT_TRUE(Save()->KeyExists(CompanyMain));

    bool cleared = false;
    Save()->ClearAllKeys([&](bool success) { cleared = success; });
    EXPECT_TRUE(cleared);
    EXPECT_THAT(Store().Keys(), ElementsAre("foreign"));
}

TEST_F(SaveSystemTest, AResetKeepsPersistentKeysAndWaitsForTheCloud) {
    Save()->SetCloudMirror(&cloud);
    SaveOneOfEach();
    Save()->SaveInt(RateUsAccepted, Category::RateUs, 1);
    bool done = false;
    Save()->ResetProgress([&] { done = true; }).Forget();
    EXPECT_FALSE(done);
    // The cloud's clearing resumes only on a later frame, so completion cannot be reported before
    // frames run.
    RunFrames(2);
    EXPECT_TRUE(done);
    // The volume stays on the device but was never sent to the cloud; RateUsAccepted is kept on
    // both sides.
    EXPECT_THAT(Store().Keys(), ElementsAre("MusicVolumeNormalized", "RateUsAccepted"));
    EXPECT_THAT(cloud.values, ElementsAre(Key("RateUsAccepted")));
}

TEST_F(SaveSystemTest, TheCloudFillsGapsAndEitherSideCanWin) {
    SaveOneOfEach();
    // Text made only of spaces counts as a gap, so the cloud's "fox" is returned below.
    Save()->SaveString(Avatar, Category::Account, "   ");
    Save()->SetCloudMirror(&cloud);
    cloud.values = {{"vhNumFreeSpins", 7}, {"Avatar", "fox"}, {"vhNumFreeBoxes", 0}, {"vhCompanyMain", ""}};
    EXPECT_EQ(Save()->GetInt(NumFreeSpins), 7);
    EXPECT_EQ(Save()->GetString(Avatar), "fox");
    // Reading through to the cloud does not copy the value to the device; OverrideLocalData does
    // that.
    EXPECT_FALSE(Store().HasKey("vhNumFreeSpins"));

    Save()->OverrideLocalData();
    EXPECT_EQ(Store().GetInt("vhNumFreeSpins"), 7);
    // In this call without an argument, the cloud's 0 and empty text do not displace the local 3
    // and [1,2]. The next test passes a mirror explicitly, and there a 0 does replace the 3.
    ExpectOneOfEach();

    Save()->OverrideRemoteData();
    EXPECT_EQ(cloud.uploaded.at("vhCompanyMain"), KeyValueStore::Value("[1,2]"));
    EXPECT_THAT(cloud.uploaded, testing::Not(Contains(Key("MusicVolumeNormalized"))));
}

TEST_F(SaveSystemTest, TakingTheCloudsSaveLeavesNothingOfTheDevicesBesideIt) {
    SaveOneOfEach();
    Save()->SaveInt(NumFreeSpins, Category::Store, 5);
    Save()->SetCloudMirror(&cloud);
    // The other device spent its boxes and never had a free spin.
    FakeCloud other;
    // NumFreeSpins is absent here on purpose: the local 5 has to vanish instead of mixing into the
    // other device's progress.
    other.values = {{"vhNumFreeBoxes", 0}, {"vhCompanyMain", "[7]"}};
    Save()->OverrideLocalData(&other);
    std::vector<int> company;
    EXPECT_TRUE(Save()->Load(CompanyMain, company));
    EXPECT_THAT(company, ElementsAre(7));
    EXPECT_EQ(Save()->GetInt(NumFreeBoxes), 0);
    EXPECT_EQ(Save()->GetInt(NumFreeSpins, -1), -1);
    EXPECT_EQ(Save()->GetFloat(MusicVolumeNormalized), 0.25f) << "what stays on the device is no part of the save";
}

TEST_F(SaveSystemTest, TextDamagedOnTheDiskIsKeptAsideAndNeverReachesTheCloud) {
    // What a damaged disk gives back: the cloud's documents are JSON, which refuses such bytes.
    const std::string damaged = "^1\x8f\xdc@\xf3\xfa\xe2\xb7\xcdu\x91";
    const std::string& key = Save()->GetFullKey(StoredActiveAbTestsIds);
    Save()->SaveString(StoredActiveAbTestsIds, Category::AbTests, damaged);
    Save()->SaveInt(NumFreeSpins, Category::Store, 4);
    Save()->SetCloudMirror(&cloud);
    // Set after the local saves and the attachment, so the cloud starts with a readable value for
    // the key whose local text is damaged.
    cloud.values = {{key, "[16]"}};

    Save()->OverrideRemoteData();
    EXPECT_EQ(cloud.uploaded.at(key), KeyValueStore::Value("[16]"));
    EXPECT_EQ(cloud.uploaded.at("vhNumFreeSpins"), KeyValueStore::Value(4)) << "the rest goes up";
    EXPECT_EQ(Store().GetString(Save()->UnreadableCopyKey(StoredActiveAbTestsIds)), damaged);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Cannot read the saved StoredActiveAbTestsIds")));

    // Nor when a reader hands the damaged text back unchanged, which needs no second copy.
    Save()->SaveString(StoredActiveAbTestsIds, Category::AbTests, damaged);
    EXPECT_EQ(cloud.values.at(key), KeyValueStore::Value("[16]"));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    // Readable text reaches the cloud again, so the earlier damage does not block the key for
    // good.
    Save()->SaveString(StoredActiveAbTestsIds, Category::AbTests, "[7]");
    EXPECT_EQ(cloud.values.at(key), KeyValueStore::Value("[7]"));
}

}  // namespace
