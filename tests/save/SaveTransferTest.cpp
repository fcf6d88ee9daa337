#include <nlohmann/json.hpp>

#include "save/SaveSettings.h"
#include "save/SaveSystem.h"
#include "save/transfer/FileManager.h"
#include "save/transfer/SaveImportSettings.h"
#include "support/SystemsFixture.h"

namespace {

using enum PrefsKeysEnum;

class SaveTransferTest : public SystemsFixture {
protected:
    SaveTransferTest() {
        transfer.filePath = Scratch() / "save.dulm";
        Save()->SaveInt(NumFreeBoxes, PrefsTypeEnum::Store, 3);
    }
    static Ref<SaveSystem> Save() { return Systems::Get<SaveSystem>(); }

    SaveImportSettings transfer;
};

TEST_F(SaveTransferTest, AnImportReplacesTheSaveByWhatWasExported) {
    Save()->SaveFloat(MusicVolumeNormalized, PrefsTypeEnum::Setting, 1.0f / 3);
    Save()->SaveString(Avatar, PrefsTypeEnum::Account, "\"лиса\"");
    ASSERT_TRUE(transfer.Export());
    Save()->SaveInt(NumFreeBoxes, PrefsTypeEnum::Store, 99);
    Save()->SaveInt(NumFreeSpins, PrefsTypeEnum::Store, 99);

    transfer.Import();
    EXPECT_THAT(transfer.output,
                testing::HasSubstr(R"({"key":"vhNumFreeBoxes","rawValue":"3","propertyType":0,"prefsType":6})"));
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
    EXPECT_EQ(Save()->GetInt(NumFreeBoxes, 5), 0) << "not the key's default";
    EXPECT_EQ(Save()->GetFloat(MusicVolumeNormalized, 0.75f), 0.0f);
}

TEST_F(SaveTransferTest, ABadFileLeavesTheSaveAlone) {
    EXPECT_THROW(transfer.Import(), std::runtime_error);
    const std::string good = R"([{"key":"Avatar","rawValue":"fox","propertyType":2,"prefsType":15},)";
    for (const std::string& text : {std::string(), std::string("null"), good, good + "null]",
                                    good + R"({"key":"A","rawValue":"x","propertyType":0}])",
                                    good + R"({"key":"A","rawValue":"x","propertyType":1}])",
                                    good + R"({"key":"A","rawValue":"1","propertyType":3}])"}) {
        FileManager::WriteAll(text, transfer.filePath);
        EXPECT_THROW(transfer.Import(), DataError) << text;
        EXPECT_EQ(Save()->GetInt(NumFreeBoxes), 3);
        EXPECT_FALSE(Save()->KeyExists(Avatar));
    }
}

TEST_F(SaveTransferTest, AnExportThatCannotBeWrittenSaysSo) {
    transfer.filePath = Scratch() / "missing" / "save.dulm";
    EXPECT_FALSE(transfer.Export());
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(SaveTransferTest, TextFilesAreWrittenAndReadByLine) {
    FileManager::WriteStringToTextFile("a\nb", transfer.filePath);
    FileManager::AppendNewLineToTextFile("c", transfer.filePath);
    EXPECT_EQ(FileManager::ReadStringFromTextFileIgnoreLines(transfer.filePath, std::array{1}), "a\nc\n");

    FileManager::SaveBytesToFile({"\0x", 2}, "bytes");
    EXPECT_EQ(FileManager::ReadBytesFromFile("bytes"), std::string("\0x", 2));
    FileManager::DeleteFile("bytes");
    EXPECT_FALSE(FileManager::ReadBytesFromFile("bytes"));
}

struct RenameCash : ISaveConverter {
    int FromVersion() const override { return 1; }
    int TargetVersion() const override { return 2; }
    Json Convert(Json document) const override { return {{"cash", document["money"]}}; }
};

TEST_F(SaveTransferTest, OldDocumentsPassThroughEveryStepThatApplies) {
    SaveConverterConfig chain;
    chain.AddConverter(std::make_unique<RenameCash>());
    const std::pair<const char*, const char*> cases[] = {
        {R"({"money":5})", R"({"cash":5,"version":2})"},
        {R"({"money":5,"version":"new"})", R"({"cash":5,"version":2})"},
        {R"({"money":5,"version":7})", R"({"money":5,"version":7})"}};
    for (const auto& [before, after] : cases) EXPECT_EQ(ParseJson(chain.Convert(before)).dump(), after);
    EXPECT_THROW(chain.Convert("[]"), DataError);
}

}  // namespace
