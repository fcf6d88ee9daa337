/*
 * Checks the ways a save leaves the game and returns: export and import through a text file,
 * conversion of older documents, and a file backup of the cloud container. The transfer tests
 * export, change the live save, import and relaunch, so a surviving change or a lost value shows
 * up. The failure tests hold that a bad file, a missing backup or a cloud that fails midway leaves
 * the earlier data as it was. The backup tests use their own cloud, which can be told to throw on
 * one key.
 */
#include <nlohmann/json.hpp>

#include "save/ICloudMirror.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"
#include "save/transfer/FileManager.h"
#include "save/transfer/SaveBackupSystem.h"
#include "save/transfer/SaveConverters.h"
#include "save/transfer/SaveExportSystem.h"
#include "save/transfer/SaveImportSettings.h"
#include "support/SystemsFixture.h"

namespace {

using enum PrefsKeysEnum;

class SaveTransferTest : public SystemsFixture {
protected:
    // Each transfer test starts with NumFreeBoxes at 3, which is the value the failure tests
    // expect to find untouched.
    SaveTransferTest() {
        transfer.filePath = Scratch() / "save.dulm";
        Save()->SaveInt(NumFreeBoxes, PrefsTypeEnum::Store, 3);
    }
    static Ref<SaveSystem> Save() { return Systems::Get<SaveSystem>(); }

    SaveImportSettings transfer;
};

TEST_F(SaveTransferTest, AnImportReplacesTheSaveByWhatWasExported) {
    // One third has no exact short decimal form, so the equality below holds only if the exported
    // text carries enough digits to restore the same float. The quotes and Cyrillic letters do the
    // same for escaping and encoding.
    Save()->SaveFloat(MusicVolumeNormalized, PrefsTypeEnum::Setting, 1.0f / 3);
    Save()->SaveString(Avatar, PrefsTypeEnum::Account, "\"лиса\"");
    ASSERT_TRUE(transfer.Export());
    Save()->SaveInt(NumFreeBoxes, PrefsTypeEnum::Store, 99);
    // This key is not in the exported file, so the import has to remove it, not just overwrite the
    // keys it knows.
    Save()->SaveInt(NumFreeSpins, PrefsTypeEnum::Store, 99);

    transfer.Import();
    EXPECT_THAT(transfer.output,
                testing::HasSubstr(R"({"key":"vhNumFreeBoxes","rawValue":"3","propertyType":0,"prefsType":6})"));
    // Checking after a relaunch shows that the import reached storage and not only the running
    // system.
    Relaunch();
    EXPECT_EQ(Save()->GetInt(NumFreeBoxes), 3);
    EXPECT_EQ(Save()->GetFloat(MusicVolumeNormalized), 1.0f / 3);
    EXPECT_EQ(Save()->GetString(Avatar), "\"лиса\"");
    EXPECT_FALSE(Save()->KeyExists(NumFreeSpins));
}

TEST_F(SaveTransferTest, ZerosComeBackAsTheNumbersTheyWere) {
    Save()->SaveInt(NumFreeBoxes, PrefsTypeEnum::Store, 0);
    Save()->SaveFloat(MusicVolumeNormalized, PrefsTypeEnum::Setting, 0);
    ASSERT_TRUE(transfer.Export());
    Save()->SaveInt(NumFreeBoxes, PrefsTypeEnum::Store, 7);
    Save()->SaveFloat(MusicVolumeNormalized, PrefsTypeEnum::Setting, 0.5f);

    transfer.Import();
    Relaunch();
    // The fallback 5 differs from the stored 0, so a zero dropped during transfer would be
    // noticed.
    EXPECT_EQ(Save()->GetInt(NumFreeBoxes, 5), 0) << "not the key's default";
    EXPECT_EQ(Save()->GetFloat(MusicVolumeNormalized, 0.75f), 0.0f);
}

TEST_F(SaveTransferTest, TextDamagedOnTheDiskIsLeftOutAndTheRestIsExported) {
    // These two bytes are not valid UTF-8, so JSON cannot carry them. The export still succeeds
    // without the key, and the import then clears the damaged local copy because the file does not
    // list it.
    Save()->SaveString(Avatar, PrefsTypeEnum::Account, "fox\xC0\xAF");
    ASSERT_TRUE(transfer.Export());
    Save()->SaveInt(NumFreeBoxes, PrefsTypeEnum::Store, 99);

    transfer.Import();
    Relaunch();
    EXPECT_EQ(Save()->GetInt(NumFreeBoxes), 3);
    EXPECT_FALSE(Save()->KeyExists(Avatar));
}

TEST_F(SaveTransferTest, ABadFileLeavesTheSaveAlone) {
    // Nothing has been exported yet, so the file does not exist. That gives a plain runtime_error,
    // while a file with unusable content gives DataError below.
    EXPECT_THROW(transfer.Import(), std::runtime_error);
    // A valid entry ending in a comma. Putting it before each bad one shows that the import checks
    // the whole document before applying anything: if it applied entries as it went, Avatar would
    // exist after the failure.
    const std::string good = R"([{"key":"Avatar","rawValue":"fox","propertyType":2,"prefsType":15},)";
    for (const std::string& text : {std::string(), std::string("null"), good, good + "null]",
                                    good + R"({"key":"A","rawValue":"x","propertyType":0}])",
                                    good + R"({"key":"A","rawValue":"x","propertyType":1}])",
                                    good + R"({"key":"A","rawValue":"1","propertyType":3}])"}) {
        // The cases are empty text, a bare null, an unclosed array, a null entry, "x" as the value
        // for types 0 and 1, and the property type 3.
        FileManager::WriteAll(text, transfer.filePath);
        EXPECT_THROW(transfer.Import(), DataError) << text;
        EXPECT_EQ(Save()->GetInt(NumFreeBoxes), 3);
        EXPECT_FALSE(Save()->KeyExists(Avatar));
    }
}

TEST_F(SaveTransferTest, AnExportThatCannotBeWrittenSaysSo) {
    // The parent folder does not exist, so opening the file fails; the caller learns of it from
    // the return value and one logged error.
    transfer.filePath = Scratch() / "missing" / "save.dulm";
    EXPECT_FALSE(transfer.Export());
    EXPECT_EQ(TakeErrors().size(), 1u);
}

// The plain JSON pair writes a described value as its description says and reads back the same, refusing text that is
// no JSON.
TEST(JsonConverterTest, AValueComesBackAsItWasWrittenAndBrokenTextIsRefused) {
    const JsonConverter<SaveExportEntry> converter;
    const SaveExportEntry entry{.key = "vhAvatar",
                                .rawValue = "\"fox\"",
                                .propertyType = PrefsPropertyType::String,
                                .prefsType = PrefsTypeEnum::Account};
    const std::string text = IExporter<SaveExportEntry>::Export(converter, entry);
    // Parsed by the JSON library directly, so an error made alike in writing and reading cannot
    // hide.
    EXPECT_EQ(nlohmann::json::parse(text).at("rawValue"), "\"fox\"");
    SaveExportEntry read;
    IImporter<SaveExportEntry>::Import(converter, text, read);
    EXPECT_EQ(read.key, entry.key);
    EXPECT_EQ(read.rawValue, entry.rawValue);
    EXPECT_EQ(read.propertyType, entry.propertyType);
    EXPECT_EQ(read.prefsType, entry.prefsType);
    EXPECT_THROW(converter.Read(R"({"key": )"), DataError);
}

TEST_F(SaveTransferTest, TextFilesAreWrittenAndReadByLine) {
    FileManager::WriteStringToTextFile("a\nb", transfer.filePath);
    FileManager::AppendNewLineToTextFile("c", transfer.filePath);
    // Ignored lines are counted from zero: of a, b and c, index 1 drops b. Each kept line comes
    // back with a newline, even the last.
    EXPECT_EQ(FileManager::ReadStringFromTextFileIgnoreLines(transfer.filePath, std::array{1}), "a\nc\n");

    // The length is given because the first byte is zero, and a plain C string would end there.
    FileManager::SaveBytesToFile({"\0x", 2}, "bytes");
    EXPECT_EQ(FileManager::ReadBytesFromFile("bytes"), std::string("\0x", 2));
    FileManager::DeleteFile("bytes");
    EXPECT_FALSE(FileManager::ReadBytesFromFile("bytes"));
}

struct RenameCash : ISaveConverter {
    int FromVersion() const override { return 1; }
    int TargetVersion() const override { return 2; }
    // Returns a fresh document without a version, so the "version":2 expected below has to be
    // added by the chain.
    Json Convert(Json document) const override { return {{"cash", document["money"]}}; }
};

TEST_F(SaveTransferTest, OldDocumentsPassThroughEveryStepThatApplies) {
    SaveConverterConfig chain;
    chain.AddConverter(std::make_unique<RenameCash>());
    // A missing version and one that is not a number both let the step from 1 to 2 run. A document
    // already at 7 is past the step and passes through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"money":5})", R"({"cash":5,"version":2})"},
        {R"({"money":5,"version":"new"})", R"({"cash":5,"version":2})"},
        {R"({"money":5,"version":7})", R"({"money":5,"version":7})"}};
    for (const auto& [before, after] : cases) EXPECT_EQ(ParseJson(chain.Convert(before)).dump(), after);
    // An array has no place for a version, so it is refused although it is valid JSON.
    EXPECT_THROW(chain.Convert("[]"), DataError);
}

// The cloud container as the backup sees it; a key named in `broken` cannot be read.
struct BackupCloud : Object, ICloudMirror {
    std::optional<KeyValueStore::Value> GetProperty(const std::string& key) const override {
        if (key == broken) throw std::runtime_error("the container is gone");
        return values.contains(key) ? std::optional(values.at(key)) : std::nullopt;
    }
    void SaveData(const std::string& key, const KeyValueStore::Value& value) override { values[key] = value; }
    Task<> ClearKeysAsync(std::vector<std::string>) override { co_return; }
    void ClearData(std::function<void(bool)> callback) override { callback(false); }
    void SaveDataPoint() override {}
    // Counts uploads, so the tests can show that a restore uploads once and that a restore without
    // a backup uploads nothing.
    void SaveDataPointNow() override { ++uploads; }

    KeyValueStore::Values values;
    std::string broken;
    int uploads = 0;
};

class SaveBackupTest : public SystemsFixture {
protected:
    SaveBackupTest() { Attach(); }
    void Attach() { Save()->SetCloudMirror(Ref<ICloudMirror>(&cloud)); }
    static Ref<SaveSystem> Save() { return Systems::Get<SaveSystem>(); }
    static Ref<SaveBackupSystem> Backup() { return Systems::Get<SaveBackupSystem>(); }
    static std::string Key(PrefsKeysEnum key) { return Save()->GetFullKey(key); }

    BackupCloud cloud;
};

TEST_F(SaveBackupTest, ARestoredBackupIsTheCloudCopyOfItsTimeZerosAndMissingKeysIncluded) {
    // One integer, one float and one text, since each kind has to come back from its file with its
    // own type. NumFreeSpins is left out to cover a key the cloud lacks.
    cloud.values = {{Key(NumFreeBoxes), 0}, {Key(HighRevenueUser), 0.5f}, {Key(CompanyMain), "{\"rank\":4}"}};
    EXPECT_FALSE(Backup()->HasBackup());
    Backup()->SaveData();
    EXPECT_TRUE(Backup()->HasBackup());
    EXPECT_TRUE(std::filesystem::exists(Backup()->Path() / Key(CompanyMain)));

    // With the cloud emptied and the local numbers changed, the expected values can only come from
    // the backup.
    cloud.values.clear();
    Save()->SaveInt(NumFreeBoxes, PrefsTypeEnum::Store, 9);
    Save()->SaveInt(NumFreeSpins, PrefsTypeEnum::Store, 4);
    Backup()->LoadData();
    Relaunch();
    // The relaunch calls for attaching the mirror again before values are read.
    Attach();
    EXPECT_EQ(Save()->GetInt(NumFreeBoxes, 5), 0);
    EXPECT_EQ(Save()->GetFloat(HighRevenueUser), 0.5f);
    EXPECT_EQ(Save()->GetString(CompanyMain), "{\"rank\":4}");
    EXPECT_EQ(Save()->GetInt(NumFreeSpins, 5), 0) << "a key the cloud lacked comes back as its kind's default";
    EXPECT_EQ(cloud.uploads, 1);
    EXPECT_EQ(std::get<std::string>(cloud.values.at(Key(CompanyMain))), "{\"rank\":4}");
}

TEST_F(SaveBackupTest, AFailedBackupKeepsTheLastGoodOne) {
    cloud.values = {{Key(CompanyMain), "{\"rank\":4}"}};
    Backup()->SaveData();
    cloud.values = {{Key(CompanyMain), "{\"rank\":9}"}};
    // The text for CompanyMain has changed to rank 9, but reading NumFreeBoxes now throws, so the
    // new backup cannot complete and rank 4 has to remain the one restored.
    cloud.broken = Key(NumFreeBoxes);
    EXPECT_THROW(Backup()->SaveData(), std::runtime_error);
    EXPECT_FALSE(TakeErrors().empty());
    EXPECT_TRUE(Backup()->HasBackup());

    Backup()->LoadData();
    EXPECT_EQ(Save()->GetString(CompanyMain), "{\"rank\":4}");
    // Looks two levels above the backup's path, where a failed attempt must leave no entry whose
    // name begins with "backup.".
    for (const auto& entry : std::filesystem::directory_iterator(Backup()->Path().parent_path().parent_path()))
        EXPECT_THAT(entry.path().filename().string(), testing::Not(testing::StartsWith("backup.")));
}

TEST_F(SaveBackupTest, WithoutABackupNothingIsRestored) {
    Save()->SaveInt(NumFreeBoxes, PrefsTypeEnum::Store, 9);
    // With no backup to read, this logs one error instead of throwing and leaves the local 9 in
    // place.
    Backup()->LoadData();
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_EQ(Save()->GetInt(NumFreeBoxes), 9);
    EXPECT_EQ(cloud.uploads, 0);
}

}  // namespace
