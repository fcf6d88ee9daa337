/*
 * Runs the loading of balance documents against a local server and reads the outcome from the
 * config code in force afterwards. A document can come from the bundled file, from a download or
 * from the copy kept of an earlier download, and the tests pin down which one wins after errors,
 * unreadable answers and relaunches. The helpers change the shipped document's code so that the
 * winner can be told apart. The last tests cover the choice of source, the packing of documents,
 * version order and the mapping of product numbers.
 */
#include <fstream>

#include "app/Game.h"
#include "config/RemoteConfigDto.h"
#include "config/RemoteConfigParser.h"
#include "config/RemoteConfigSettings.h"
#include "config/RemoteConfigSystem.h"
#include "config/RemoteConfigVehicleTypesOverrideSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/Strings.h"
#include "framework/extensions/StringZipExtensions.h"
#include "save/SaveSystem.h"
#include "support/LoopbackServer.h"
#include "support/SystemsFixture.h"

namespace {

using testing::HasSubstr;

// Read as the game reads its balance documents: fields it does not know are skipped.
template <class T>
T ReadDocument(std::string_view text) {
    T value{};
    FromJsonText(text, value, {.unknownIsError = false});
    return value;
}

class RemoteConfigTest : public SystemsFixture {
protected:
    RemoteConfigTest() : SystemsFixture(Game::RegisterTypes) {}

    static AssemblyCompany& Main() {
        return *GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate();
    }
    static RemoteConfigSettings& Source() { return *Main().Settings()->RemoteConfig; }
    // The shipped document under another code.
    static std::string Document(const std::string& code) {
        // The quotes are part of the search, so a B inside a longer string stays as it is. The
        // shipped code is B, which is why a result of B in these tests means that no download took
        // hold.
        return Strings::Replace(Content::Read(Source().bundledConfig), "\"B\"", "\"" + code + "\"");
    }

    // Returns the code of the document in force afterwards.
    std::string Download(LoopbackServer::Reply reply, bool skipIfAlreadyLoaded = false) {
        server.Serve("/balance", std::move(reply));
        Source().CurrentConfiguration()->ConfigUrl = server.Url("/balance");
        // The load runs as a task, so the game loop has to turn until it is answered before the
        // code in force means anything.
        const Task<> load =
            Systems::Get<RemoteConfigSystem>()->LoadRemoteConfig(&Main(), &Source(), skipIfAlreadyLoaded);
        EXPECT_TRUE(RunUntilAnswered([&] { return !load.IsPending(); }));
        load.Result();
        return Source().ConfigCode;
    }

    LoopbackServer server;
};

TEST_F(RemoteConfigTest, ADownloadIsCachedAndAnErrorPageFallsBackOnIt) {
    // The body sent with the 503 is a readable document, so staying on B shows that the status
    // decides and not the text.
    EXPECT_EQ(Download({503, Document("error page")}), "B");
    EXPECT_EQ(Download({200, Document("first")}), "first");
    // The server now offers second, but the flag makes the load stop at what is already loaded.
    EXPECT_EQ(Download({200, Document("second")}, true), "first");
    // Loading the bundled document again does not bring B back. The save then carries the download
    // over the relaunch, where a failed request falls back on it.
    RemoteConfigParser::LoadBundled(Main());
    EXPECT_EQ(Source().ConfigCode, "first");
    Systems::Get<SaveSystem>()->SaveToPersistentLocation();

    Relaunch();
    EXPECT_EQ(Download({503, Document("error page")}), "first");
}

// A text that cannot be read came from the other end, and is a warning; a document of another version is an error of
// whoever published it.
TEST_F(RemoteConfigTest, UnusableTextsAreReportedAndNeitherAppliedNorCached) {
    // This file holds a usable document, so a result of B for its file address shows that such an
    // answer is not followed to the disk.
    const std::filesystem::path file = Scratch() / "local.json";
    std::ofstream(file) << Document("local file");
    for (const auto& [text, errors] :
         {std::pair(std::string("null"), 0u), std::pair(std::string("<html>"), 0u),
          std::pair("file://" + file.string(), 0u),
          std::pair(std::string(R"({"config_version": "1.0.1", "config_code": "newer"})"), 1u)}) {
        EXPECT_EQ(Download({200, text}), "B") << text;
        EXPECT_EQ(TakeErrors().size(), errors) << text;
        EXPECT_EQ(Source().CachedConfig(), "");
    }
}

// A document that one of its consumers cannot take ends the load there: those before keep what they took, and the
// kept copy is not laid over the half-taken document, nor replaced by it.
TEST_F(RemoteConfigTest, ADocumentThatAConsumerRefusesEndsTheLoadWithoutTheKeptCopy) {
    EXPECT_EQ(Download({200, Document("first")}), "first");
    std::string refused = Document("refused");
    // A 9 put right behind the colon turns a mission type of, say, 3 into 93, which is still valid
    // JSON but is refused by a consumer. The new code is in force by then, while the cached text
    // remains the first download, compared here in full.
    const std::size_t mission = refused.find("\"mission_type\":");
    ASSERT_NE(mission, std::string::npos);
    refused.insert(mission + std::string_view("\"mission_type\":").size(), "9");
    EXPECT_EQ(Download({200, refused}), "refused");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("mission_type")));
    EXPECT_EQ(Source().CachedConfig(), Document("first"));
}

// A service that answers garbage is no better than one that answers nothing: the last good download stands.
TEST_F(RemoteConfigTest, AnAnswerThatCannotBeReadFallsBackOnTheKeptCopy) {
    EXPECT_EQ(Download({200, Document("first")}), "first");
    Systems::Get<SaveSystem>()->SaveToPersistentLocation();
    // After the relaunch the saved copy is what can still supply first, since the server sends
    // bytes that are no document.
    Relaunch();
    EXPECT_EQ(Download({200, "\x8f\x02garbage"}), "first");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(RemoteConfigTest, ASourceMayHoldAPackedAddress) {
    // With this flag the answer is unpacked before it is read. Here it holds another address
    // rather than a document, so a second request fetches the balance from there.
    Source().CurrentConfiguration()->isCompressed = true;
    server.Serve("/elsewhere", {200, Document("elsewhere")});
    EXPECT_EQ(Download({200, StringZipExtensions::Compress(server.Url("/elsewhere"))}), "elsewhere");
}

TEST_F(RemoteConfigTest, TheLoadTakesTheDownloadSentAheadOnlyFromTheSameAddress) {
    const auto sendAhead = [&](const std::string& path, const std::string& code) {
        server.Serve(path, {200, Document(code)});
        Source().CurrentConfiguration()->ConfigUrl = server.Url(path);
        const int before = server.RequestCount();
        Systems::Get<RemoteConfigSystem>()->DownloadAhead(Main(), Source());
        // Waits until the request has reached the server, because Download may put another reply
        // under the same path right afterwards.
        EXPECT_TRUE(RunUntilAnswered([&] { return server.RequestCount() > before; }));
    };

    // The tests chose another balance after the download went.
    sendAhead("/old", "old");
    EXPECT_EQ(Download({200, Document("new")}), "new");
    // One request went ahead to /old and one to /balance, as the early answer belongs to another
    // address and is not used.
    EXPECT_EQ(server.RequestCount(), 2);

    Relaunch();
    sendAhead("/balance", "ahead");
    // The address is the same this time, so the early answer is used although the server now holds
    // later. The count rises from 2 to 3 through the early request alone.
    EXPECT_EQ(Download({200, Document("later")}), "ahead");
    EXPECT_EQ(server.RequestCount(), 3);
}

TEST_F(RemoteConfigTest, ASlowServerIsGivenUp) {
    // The delay has to stay longer than the timeout, or the body could arrive in time and the
    // result would be late instead of an empty text.
    server.Serve("/slow", {.body = "late", .delay = std::chrono::seconds(2)});
    const Task<std::string> download =
        Systems::Get<RemoteConfigSystem>()->TryDownloadConfigDirectUrl(server.Url("/slow"));
    RunSeconds(RemoteConfigSystem::DownloadTimeoutSeconds + 0.1);
    ASSERT_FALSE(download.IsPending());
    EXPECT_EQ(download.Result(), "");
}

TEST_F(RemoteConfigTest, ABadBundledFileStopsTheStartAndIsNamed) {
    // The misspelt field is unknown to the reader. For the bundled file that is an exception, and
    // its message has to lead to both the file and the field.
    WriteContent(Source().bundledConfig, R"({"config_version": "1.0", "startngCash": [1]})");
    EXPECT_THAT(
        [] { RemoteConfigParser::LoadBundled(Main()); },
        testing::ThrowsMessage<DataError>(testing::AllOf(HasSubstr("MainComp.json"), HasSubstr("startngCash"))));
}

TEST_F(RemoteConfigTest, ATestersChoiceWinsAndUnknownTypesUseTheDefaultSource) {
    Source().allConfigurations.push_back({.configType = ConfigType::Develop});
    // No configuration of this type was added, so the lookup ends at Production. The forced type
    // has no effect until the override is switched on as well.
    Source().SetCurrentConfigurationType(ConfigType::ProductionTestGroupA);
    Source().SetForcedConfigType(ConfigType::Develop);
    EXPECT_EQ(Source().CurrentConfiguration()->configType, ConfigType::Production);
    Source().SetForceOverrideConfigType(true);
    EXPECT_EQ(Source().CurrentConfiguration()->configType, ConfigType::Develop);
}

TEST_F(RemoteConfigTest, CompressingKeepsTheBlanksInsideStrings) {
    Source().compressionInputFile = Scratch() / "in.json";
    Source().compressionOutputFile = Scratch() / "out.txt";
    // The escaped quote does not end the string, while the quote after the escaped backslash does.
    // A packer that confused the two would drop blanks in the wrong places. The temporary stream
    // closes at the end of the statement, so the text is on disk before Compress reads it.
    std::ofstream(Source().compressionInputFile) << "{ \"a \\\" b\\\\\" :\n\t[1, \"c d\"] }";
    Source().Compress();
    std::string packed;
    // Reading with >> stops at the first blank, so this relies on the packed text having none.
    std::ifstream(Source().compressionOutputFile) >> packed;
    EXPECT_EQ(StringZipExtensions::TryDecompress(packed), "{\"a \\\" b\\\\\":[1,\"c d\"]}");
}

TEST_F(RemoteConfigTest, VersionsComparePartByPart) {
    // Absent parts count as 0, so 2.1 equals 2.1.0, and a comma separates like a dot. Parts
    // compare as numbers, which puts 10 above 9. A part without digits, as in 1.x, adds nothing,
    // and an empty text ranks below 0.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"2.1", "2.1.0", 0}, {"2.1", "2,1,1", -1}, {"2.10", "2.9", 1}, {"1.x", "1", 0}, {"", "0", -1}, {"", "", 0}};
    for (const auto& [a, b, order] : cases)
        EXPECT_EQ(Version::CompareByValidHigher(Version(a), Version(b)), order) << a << " " << b;
}

TEST_F(RemoteConfigTest, DocumentsKeepDefaultsAndNumbersThatHaveNoName) {
    const auto mission = ReadDocument<MissionDto>(R"({"production_type": 103, "later_key": 1})");
    EXPECT_EQ(mission.LineNumber, 1);
    // The end is start plus length, 3 + 4 = 7, whatever the order of the fields, and the length
    // also outweighs an endValue given before it.
    for (const char* range : {R"({"startValue": 3, "length": 4})", R"({"length": 4, "startValue": 3})",
                              R"({"endValue": 1, "length": 4, "startValue": 3})"})
        EXPECT_EQ(ReadDocument<RangeDto>(range).EndValue, 7) << range;

    // Without entries 103 maps to Category1Id3. With them it keeps its id of 3, now counted from
    // the first import vehicle of the matching entry. 107 finds no product and the lookup says so
    // by returning false.
    RemoteConfigVehicleTypesOverrideSettings types;
    ProductionTypeEnum product{};
    EXPECT_TRUE(types.TryGetValue(mission.ProductionType, product));
    EXPECT_EQ(product, ProductionTypeEnum::Category1Id3);
    types.entries = {{.FirstExportVehicle = ProductionTypeExportEnum::Factory1Line0,
                      .FirstImportVehicle = ProductionTypeEnum::Event0Category1Id0},
                     {.FirstImportVehicle = ProductionTypeEnum::Event0Category0Id0}};
    EXPECT_TRUE(types.TryGetValue(mission.ProductionType, product));
    EXPECT_EQ(product, ProductionTypeEnum::Event0Category1Id3);
    EXPECT_FALSE(types.TryGetValue(ProductionTypeExportEnum{107}, product));
}

}  // namespace
