/*
 * Tests how a player's data container is kept on a real service: as one or several user data
 * records, as a record for each tag, or as an entity file. A typical test loads a provider, gives
 * it a formatter with data, persists it, and looks at the service's database or launches again to
 * see what a later session reads. Launches use the same device, so they reach the same player,
 * whose account id selects the rows read from the database. Failures are tested too: data that
 * could not be read must stay as it was, and data that could not be sent must stay queued.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/codec/Base64.h"
#include "engine/core/codec/Compression.h"
#include "engine/net/ServiceAddress.h"
#include "platform/playfab/PlayFabClient.h"
#include "sdk/SdkFixture.h"
#include "sdk/data/IDataService.h"
#include "sdk/playfab/PlayFabLoginService.h"
#include "sdk/playfab/data/DataManagerService.h"
#include "sdk/playfab/data/EntityFileProviders.h"
#include "sdk/playfab/data/PlayerDataProviders.h"
#include "server/Service.h"
#include "support/LoopbackServer.h"

namespace {

using namespace Helvanta;
using Helvanta::PlayFab::PlayerDataPlayFabCompressedDataProvider;
using Helvanta::PlayFab::PlayerDataPlayFabDataProvider;
using Helvanta::PlayFab::PlayerDataPlayFabTagsCompressedDataProvider;
using Helvanta::PlayFab::PlayerDataProviderBase;
using testing::ElementsAre;
using testing::Pair;

// The login asks for the player's data along with its answer, and authentication is manual, so it
// happens where a test calls for it. The groups have two tags, the empty one and "A", and a limit
// of 200 for a tag's value; the tests of the groups depend on these.
constexpr std::string_view Config = R"({
    "servicesFacade": {"servicesConfig": {"updateHostServiceType": "Helvanta.UpdateHostService"}},
    "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"},
    "GameServices": {"manualAuthentication": true},
    "playFabClient": {"titleId": "LURVAN"},
    "playFabAuth": {
        "loginCombinedInfoRequestParam": {"GetUserData": true},
        "anonymousLoginControllerDefinition": {"key": "DeviceId", "type": "Helvanta.PlayFab.DeviceIdPlayFabLoginController"},
        "defaultLoginControllerKey": "DeviceId"
    },
    "PlayerDataPlayFabTagsCompressedDataConfig": {"tags": ["", "A"], "tagValueSizeLimit": 200}
})";

// A container kept in the player's data on the real service; each relaunch logs the same device in again.
class PlayerDataProvidersTest : public SdkFixture {
protected:
    PlayerDataProvidersTest() : service({.dataFolder = Scratch() / "service", .content = Service::ShippedContent()}) {
        service.Start();
        Launch();
    }
    ~PlayerDataProvidersTest() override { service.Stop(); }

    // Starts a new session and logs in. The address is set again on every launch, before the login
    // that needs it. A test that changes records with Store calls this before loading a provider,
    // so that the new session's login sees the change.
    void Launch(std::string_view config = Config) {
        Relaunch();
        ShipConfig(config);
        EXPECT_TRUE(StartCore());
        Engine::Get<ServiceAddress>() = {.baseUrl = service.BaseUrl(), .trustedCertificate = service.CertificateFile()};
        const auto login = Core::GetService<Helvanta::PlayFab::PlayFabLoginService>()->LogInAsync("DeviceId");
        EXPECT_TRUE(RunUntilAnswered([&] { return login.IsCompleted(); }));
        // The database rows are found by this id, so it has to be set before Records or Flagged is
        // called. The cast throws if the login's result holds another type.
        account = std::any_cast<::PlayFab::LoginResult>(login.Result()->GameBackendLoginResult()).PlayFabId;
    }

    // Runs a provider's load to its end, whether it succeeds or fails; a test that expects a
    // failure passes outcome to see it. The identifier "d" shows up in the stored names, such as
    // "chunk_d__A" and "data_provider_d_". No formatter is set yet, so Fill or SetFormatterObject
    // has to follow before data is read or saved.
    template <class Provider>
    std::shared_ptr<Provider> Loaded(Data::DataResult* outcome = nullptr) {
        auto provider = std::make_shared<Provider>();
        provider->SetDataIdentifier("d");
        Data::DataResult result;
        provider->Initialize([&](const Data::DataResult& heard) { result = heard; });
        // The result is null until the callback is heard, which makes it the sign of completion as
        // well. ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(RunUntilAnswered([&] { return result != nullptr; }));
        if (outcome) *outcome = result;
        return provider;
    }
    // An empty key saves the whole container, any other key just that property. The error code is
    // left for the caller to check, as several tests expect a refusal.
    static Data::DataResult Persisted(Data::IDataProvider& provider, const std::string& key = "") {
        Data::DataResult result;
        if (key.empty()) {
            provider.SaveAll([&](const Data::DataResult& heard) { result = heard; });
        } else {
            provider.SaveProperty(key, [&](const Data::DataResult& heard) { result = heard; });
        }
        EXPECT_TRUE(RunUntilAnswered([&] { return result != nullptr; }));
        return result;
    }
    // What the service holds of the player, by record.
    std::map<std::string, std::string> Records() {
        // Reads the service's database directly, not through the client, so a test sees what was
        // really stored and not what the SDK remembers. The map sorts by key, and the ordered
        // matchers below rely on that.
        std::map<std::string, std::string> records;
        sqlite3* db = nullptr;
        sqlite3_open_v2((Scratch() / "service/service.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM pf_user_data WHERE account = ?", -1, &statement, nullptr);
        // Parameters count from 1 in SQLite, columns from 0.
        sqlite3_bind_text(statement, 1, account.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW)
            records.emplace(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                            reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return records;
    }
    // Whether the player's entity carries the flag of a finished move.
    bool Flagged() {
        sqlite3* db = nullptr;
        sqlite3_open_v2((Scratch() / "service/service.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM pf_objects WHERE account = ? AND name = 'IsDataMigrated'", -1,
                           &statement, nullptr);
        sqlite3_bind_text(statement, 1, account.c_str(), -1, SQLITE_TRANSIENT);
        // The column is read only when a row was found. A row without "MigrationDate" in its value
        // does not count as a finished move.
        const bool found =
            sqlite3_step(statement) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))).find("MigrationDate") !=
                std::string_view::npos;
        // The statement goes first: SQLite will not close a connection that still has an open one.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return found;
    }
    // Changes the records behind the providers' backs. The error callback does nothing, so a
    // refused request shows up as a wait that ends without done being set.
    void Store(::PlayFab::UpdateUserDataRequest request) {
        bool done = false;
        Engine::Get<::PlayFab::PlayFabClient>().UpdateUserData(
            request, [&](const ::PlayFab::Empty&) { done = true; }, [](const ::PlayFab::PlayFabError&) {});
        ASSERT_TRUE(RunUntilAnswered([&] { return done; }));
    }
    // A provider's data as the data layer hands it over.
    template <class Provider>
    static void Fill(Provider& provider, std::initializer_list<Data::TextEntries::Entry> entries) {
        // The formatter is new each time, so the provider's earlier data is replaced and not
        // merged. Called with no entries, it leaves an empty formatter for a later LoadAll to
        // fill.
        auto formatter = std::make_shared<Data::DictionaryContainerFormatter>();
        formatter->SetAllData(Data::TextEntries(entries));
        provider.SetFormatterObject(formatter);
    }
    template <class Provider>
    static std::string Read(Provider& provider, const std::string& key) {
        provider.LoadAll();
        const std::string* text =
            static_cast<Data::DictionaryContainerFormatter*>(provider.FormatterObject())->GetData(key);
        return text ? *text : "<none>";
    }

    Service service;
    std::string account;
};

TEST_F(PlayerDataProvidersTest, TheWholeContainerOutlivesARelaunchCompressedOrNot) {
    {
        auto compressed = Loaded<PlayerDataPlayFabCompressedDataProvider>();
        ASSERT_TRUE(compressed->IsInitialized()) << "a player without records starts empty";
        Fill(*compressed, {{"gold", "12"}, {"name", "Ánna"}});
        ASSERT_TRUE(Persisted(*compressed)->IsSuccess());
    }
    // The compressed form is an envelope: ENC is the text "True", not a JSON boolean, and DATA is
    // the container's JSON, gzipped and then written as Base64.
    const nlohmann::json envelope = nlohmann::json::parse(Records().at("CombinedData"));
    EXPECT_EQ(envelope["ENC"], "True");
    EXPECT_EQ(Compression::Gunzip(*Base64::Decode(envelope["DATA"].get<std::string>())),
              R"({"gold":"12","name":"Ánna"})");

    Launch();
    auto compressed = Loaded<PlayerDataPlayFabCompressedDataProvider>();
    Fill(*compressed, {});
    EXPECT_EQ(Read(*compressed, "name"), "Ánna");
    // The plain provider reads the envelope as data of its own; its own records load in the compressed one.
    auto plain = Loaded<PlayerDataPlayFabDataProvider>();
    Fill(*plain, {});
    EXPECT_EQ(Read(*plain, "ENC"), "True");
    // With the envelope removed, the plain provider starts without a record, and the next persist
    // writes bare JSON that the compressed provider must also accept.
    Store({.KeysToRemove = {"CombinedData"}});
    Launch();
    plain = Loaded<PlayerDataPlayFabDataProvider>();
    Fill(*plain, {{"gold", "13"}});
    ASSERT_TRUE(Persisted(*plain)->IsSuccess());
    EXPECT_EQ(Records().at("CombinedData"), R"({"gold":"13"})");
    Launch();
    compressed = Loaded<PlayerDataPlayFabCompressedDataProvider>();
    Fill(*compressed, {});
    EXPECT_EQ(Read(*compressed, "gold"), "13");
}

TEST_F(PlayerDataProvidersTest, AContainerIsCutIntoRecordsOfAtMost275000Characters) {
    // Flattens a request into one list: a written record as its key and size, a removed one as its
    // key after a minus sign.
    const auto keys = [](const ::PlayFab::UpdateUserDataRequest& request) {
        std::vector<std::string> sizes;
        for (const auto& [key, text] : request.Data) sizes.push_back(key + " " + std::to_string(text.size()));
        for (const auto& key : request.KeysToRemove) sizes.push_back("-" + key);
        return sizes;
    };
    // An exact fit needs one record. The names that are not needed are removed in the same
    // request, so that no piece of a longer, earlier container stays behind to be read with the
    // new one.
    EXPECT_THAT(keys(PlayerDataPlayFabCompressedDataProvider::RecordsOf(std::string(275000, 'x'))),
                ElementsAre("CombinedData 275000", "-CombinedData_0", "-CombinedData_1", "-CombinedData_2"));
    // One character over the limit starts a second record: 275001 is 275000 in "CombinedData" and
    // 1 in "CombinedData_0".
    EXPECT_THAT(keys(PlayerDataPlayFabCompressedDataProvider::RecordsOf(std::string(275001, 'x'))),
                ElementsAre("CombinedData 275000", "CombinedData_0 1", "-CombinedData_1", "-CombinedData_2"));
    EXPECT_THAT(
        keys(PlayerDataPlayFabCompressedDataProvider::RecordsOf(std::string(825001, 'x'))),
        ElementsAre("CombinedData 275000", "CombinedData_0 275000", "CombinedData_1 275000", "CombinedData_2 1"));
    // Four records hold at most 4 × 275000 = 1100000 characters, so one more is refused by an
    // exception instead of being cut short.
    EXPECT_THROW(PlayerDataPlayFabCompressedDataProvider::RecordsOf(std::string(1100001, 'x')), std::length_error);
    // A character is never cut: "é" is one unit in two bytes.
    EXPECT_THAT(PlayerDataProviderBase::Split("aé" + std::string(2, 'b'), 2), ElementsAre("aé", "bb"));

    // Pieces read back in order, up to the first that is missing.
    Store({.Data = {{"CombinedData", R"({"gold":)"}, {"CombinedData_0", R"("5"})"}, {"CombinedData_2", "junk"}}});
    // The first two pieces join to {"gold":"5"}. "CombinedData_1" does not exist, so reading stops
    // there and the "junk" in "CombinedData_2" never reaches the parser.
    Launch();
    auto plain = Loaded<PlayerDataPlayFabDataProvider>();
    Fill(*plain, {});
    EXPECT_EQ(Read(*plain, "gold"), "5");
}

TEST_F(PlayerDataProvidersTest, RecordsThatCannotBeReadAreNeverWrittenOver) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "playfab_user_data_record_empty"},
        {"not json", Data::DataErrorCodes::SerializationError},
        {R"({"ENC":"True","DATA":"!!"})", Data::DataErrorCodes::SerializationError},
        {R"({"ENC":"maybe","DATA":"{}"})", Data::DataErrorCodes::SerializationError}};
    // The cases are an empty record, text that is not JSON, an envelope whose DATA is not Base64,
    // and an ENC that is neither "True" nor "False". An empty record is an error, unlike a missing
    // one, which starts an empty container.
    for (const auto& [record, code] : cases) {
        SCOPED_TRACE(record);
        Store({.Data = {{"CombinedData", record}}});
        Launch();
        Data::DataResult loaded;
        auto compressed = Loaded<PlayerDataPlayFabCompressedDataProvider>(&loaded);
        TakeErrors();
        EXPECT_FALSE(loaded->IsSuccess());
        EXPECT_EQ(loaded->ErrorCode(), code);
        // The provider now has something to save, so the refusal comes from the failed load and
        // not from a lack of data. The record must still be the same text afterwards.
        Fill(*compressed, {{"gold", "1"}});
        EXPECT_EQ(Persisted(*compressed)->ErrorCode(), Data::DataErrorCodes::InvalidOperation);
        EXPECT_EQ(Records().at("CombinedData"), record);
    }
}

TEST_F(PlayerDataProvidersTest, TheGroupsTakeTheOldWholeContainerOverAndSendOnlyWhatChanged) {
    // The old container's keys already have the names of the group records: "chunk_d" for the
    // empty tag, "chunk_d__A" for tag "A". ENC is "False" here, so DATA is plain JSON text.
    Store({.Data = {{"CombinedData", R"({"ENC":"False","DATA":"{\"chunk_d\":\"old\",\"chunk_d__A\":\"a\"}"})"}}});
    Launch();
    auto groups = Loaded<PlayerDataPlayFabTagsCompressedDataProvider>();
    ASSERT_TRUE(groups->IsInitialized());
    auto formatter = std::make_shared<Data::StringContainerToDictionaryProviderNoChunkFormatter>();
    groups->SetFormatterObject(formatter);
    groups->LoadAll();
    EXPECT_EQ(formatter->PullData(), (Data::TextEntries{{"", "old"}, {"A", "a"}}));

    // The empty tag changes, "A" stays the same, and "B" is not among the configured tags. "B"
    // must be reported and left out, without failing the persist of the others.
    formatter->PushData(Data::TextEntries{{"", "new"}, {"A", "a"}, {"B", "b"}}, "d");
    // Drops the errors logged so far, so that the check after the persist sees only its own.
    TakeErrors();
    ASSERT_TRUE(Persisted(*groups)->IsSuccess());
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("SmartProperty tag: B is not defined")));
    auto stored = Records();
    EXPECT_FALSE(stored.contains("CombinedData")) << "moved over by the first persist";
    EXPECT_THAT(stored, ElementsAre(Pair("chunk_d", testing::StartsWith(R"({"ENC":"True","DATA":")")),
                                    Pair("chunk_d__A", testing::_)))
        << "every group once, as the move rewrites them all";

    // The move is done, so from here only a changed group is sent: "A" is queued and "chunk_d" is
    // not.
    formatter->PushData(Data::TextEntries{{"", "new"}, {"A", "changed"}}, "d");
    ASSERT_TRUE(Persisted(*groups)->IsSuccess());
    EXPECT_EQ(Records().at("chunk_d"), stored.at("chunk_d")) << "unchanged, so not sent";
    EXPECT_TRUE(Persisted(*groups, "chunk_d")->IsSuccess()) << "nothing queued: success without a request";

    // The whole container is gone by now, so what this session reads can only come from the group
    // records.
    Launch();
    groups = Loaded<PlayerDataPlayFabTagsCompressedDataProvider>();
    formatter = std::make_shared<Data::StringContainerToDictionaryProviderNoChunkFormatter>();
    groups->SetFormatterObject(formatter);
    groups->LoadAll();
    EXPECT_EQ(formatter->PullData(), (Data::TextEntries{{"", "new"}, {"A", "changed"}}));
}

TEST_F(PlayerDataProvidersTest, AGroupThatAFailedRequestCarriedIsSentAgainByTheNextPersist) {
    auto groups = Loaded<PlayerDataPlayFabTagsCompressedDataProvider>();
    auto formatter = std::make_shared<Data::StringContainerToDictionaryProviderNoChunkFormatter>();
    groups->SetFormatterObject(formatter);
    formatter->PushData(Data::TextEntries{{"A", "first"}}, "d");

    // With the service down the request fails, and the group it carried has to go back to the keys
    // to save, or the change would be lost.
    service.Stop();
    EXPECT_EQ(Persisted(*groups)->ErrorCode(), "playfab_request_error");
    EXPECT_THAT(groups->KeysToSave(), ElementsAre("chunk_d__A"));
    service.Start();
    // The address is read again from the restarted service; the certificate setting is left as it
    // was.
    Engine::Get<ServiceAddress>().baseUrl = service.BaseUrl();
    // A persist of one key sends what the failed request carried.
    EXPECT_TRUE(Persisted(*groups, "chunk_d__A")->IsSuccess());
    EXPECT_TRUE(Records().contains("chunk_d__A"));

    // Text that gzip cannot make much shorter.
    std::string noise;
    // Each character lies between '!' and 'z', as seed % 90 is 0 to 89; the first seed, 1, gives
    // '"'. The unsigned product wraps around, which is well defined, so the text is the same on
    // every run. Base64 makes 4 characters of 3 bytes, so these 300 characters would have to gzip
    // to 150 bytes or fewer to fit the limit of 200.
    for (unsigned seed = 1; noise.size() < 300; seed = seed * 1103515245 + 12345) noise += char('!' + seed % 90);
    formatter->PushData(Data::TextEntries{{"A", noise}}, "d");
    // No frame runs between this call and the check, so the refusal happens inside the call,
    // before any answer from the service.
    groups->SaveAll({});
    EXPECT_THAT(groups->KeysToSave(), ElementsAre("chunk_d__A")) << "too long for a record: refused, and kept";
    TakeErrors();
}

// A player whose properties move once from one container to another after the login, as the configuration asks.
constexpr std::string_view MigratingConfig = R"({
    "servicesFacade": {"servicesConfig": {"updateHostServiceType": "Helvanta.UpdateHostService"}},
    "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"},
    "GameServices": {"manualAuthentication": true},
    "playFabClient": {"titleId": "LURVAN"},
    "playFabAuth": {
        "anonymousLoginControllerDefinition": {"key": "DeviceId", "type": "Helvanta.PlayFab.DeviceIdPlayFabLoginController"},
        "defaultLoginControllerKey": "DeviceId"
    },
    "playFabProfileService": {"ShouldMigrateData": true, "MigrateFromContainerKey": "Old", "MigrateToContainerKey": "New"},
    "data": {"defaultCloudDataContainerKey": "Old", "dataContainers": [
        {"key": "Local", "uniqueDataIdentifier": "7", "serializeOnThread": false, "dataContainerDefinitionHistory": [
            {"providerTypeName": "Helvanta.Data.PlayerPrefsDataProvider",
             "formatterTypeName": "Helvanta.Data.DictionaryContainerFormatter"}]},
        {"key": "Old", "uniqueDataIdentifier": "1", "serializeOnThread": false, "dataContainerDefinitionHistory": [
            {"providerTypeName": "Helvanta.Data.PlayerPrefsDataProvider",
             "formatterTypeName": "Helvanta.Data.DictionaryContainerFormatter"}]},
        {"key": "New", "uniqueDataIdentifier": "2", "initializeAutomatically": false, "serializeOnThread": false,
         "dataContainerDefinitionHistory": [
            {"providerTypeName": "Helvanta.Data.PlayerPrefsDataProvider",
             "formatterTypeName": "Helvanta.Data.DictionaryContainerFormatter"}]}]}
})";

TEST_F(PlayerDataProvidersTest, APlayerMovesOverOnceAndTheFlagOnTheServiceRemembersIt) {
    using Helvanta::PlayFabProfileService::DataManagerService;
    // The steps of Launch are taken one by one here, because the old container needs its data
    // before the login sets off the move.
    Relaunch();
    ShipConfig(MigratingConfig);
    ASSERT_TRUE(StartCore());
    Core::Data()->GetProperty<int>("gold", 0, "Old")->SetValue(5);
    // Puts the value in the old container's storage before anything is moved. The manager still
    // works on "Old", the default cloud container, as the next checks show.
    Core::Data()->SaveImmediately("Old");
    const Ref<DataManagerService> manager = Core::GetService<DataManagerService>();
    EXPECT_EQ(manager->CurrentContainerKey(), "Old");
    EXPECT_EQ(manager->GetData<int>("gold"), 5);

    Engine::Get<ServiceAddress>() = {.baseUrl = service.BaseUrl(), .trustedCertificate = service.CertificateFile()};
    const auto login = Core::GetService<Helvanta::PlayFab::PlayFabLoginService>()->LogInAsync("DeviceId");
    ASSERT_TRUE(RunUntilAnswered([&] { return login.IsCompleted(); }));
    // The move follows the login and needs exchanges of its own, so the end of the login does not
    // mean that the container has changed.
    ASSERT_TRUE(RunUntilAnswered([&] { return manager->CurrentContainerKey() == "New"; }));
    // On a first move the missing flag is logged as an error. That is expected, and the move goes
    // ahead.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("IsDataMigrated is not found")));
    EXPECT_EQ(Core::Data()->GetProperty<int>("gold", 0, "New")->Value(), 5);
    // Launch was not used for this login, so the account is set here; Flagged looks for the row by
    // it.
    account = std::any_cast<::PlayFab::LoginResult>(login.Result()->GameBackendLoginResult()).PlayFabId;
    // The flag may reach the service after the switch of containers, so the database is polled
    // until it is there.
    EXPECT_TRUE(RunUntilAnswered([&] { return Flagged(); }));

    // The next login finds the flag and moves nothing.
    manager->MoveData("New", "New", {});
    EXPECT_THAT(TakeErrors(), ElementsAre("Cannot move data to the same container: New."));
    Launch(MigratingConfig);
    // The condition is never true, so this runs to the end of the wait and gives an unwanted
    // second move the time to show itself.
    RunUntilAnswered([] { return false; });
    // The new session starts on the default container again, and with the flag found it stays
    // there; a second move would have ended on "New".
    EXPECT_EQ(Core::GetService<DataManagerService>()->CurrentContainerKey(), "Old");
}

TEST_F(PlayerDataProvidersTest, AContainerKeptAsAnEntityFileIsReplacedWholeAndMovesIntoTheRecordOnce) {
    using Helvanta::PlayFab::ConversionFromFilePlayFabDataProvider;
    using Helvanta::PlayFab::PlayFabDataProvider;
    using Helvanta::PlayFab::PlayFabDataService;
    {
        auto file = Loaded<PlayFabDataProvider>();
        ASSERT_TRUE(file->IsInitialized()) << "no file yet: an empty container";
        EXPECT_EQ(PlayFabDataService::GetDataProviderFileName(*file), "data_provider_d_");
        bool empty = false;
        // The answer comes within the call, from the listing that the load brought, so no frames
        // are needed before the check.
        file->IsProfileEmpty("", [&](bool, bool isEmpty) { empty = isEmpty; });
        EXPECT_TRUE(empty);
        Fill(*file, {{"gold", "12"}});
        ASSERT_TRUE(Persisted(*file)->IsSuccess());
        // An upload left pending, as by a kill between its steps: the next one aborts it and starts again.
        bool initiated = false;
        // Only the first of the three upload steps is taken: no content is put and nothing is
        // finalized.
        Engine::Get<::PlayFab::PlayFabClient>().InitiateFileUploads(
            *file->EntityKey(), {"data_provider_d_"},
            [&](const std::vector<::PlayFab::UploadDetail>&) { initiated = true; },
            [](const ::PlayFab::PlayFabError&) {});
        ASSERT_TRUE(RunUntilAnswered([&] { return initiated; }));
        Fill(*file, {{"gold", "13"}});
        ASSERT_TRUE(Persisted(*file)->IsSuccess());
    }
    Launch();
    auto file = Loaded<PlayFabDataProvider>();
    Fill(*file, {});
    // 13 and not 12 shows that the persist after the pending upload went through to its end.
    EXPECT_EQ(Read(*file, "gold"), "13");
    bool empty = true;
    file->IsProfileEmpty("", [&](bool, bool isEmpty) { empty = isEmpty; });
    EXPECT_FALSE(empty) << "the listing of the load holds the file";

    // An empty record: the move reads the file, and writes the record, which later loads read.
    Store({.Data = {{"CombinedData", ""}}});
    // The same empty record makes the compressed provider fail its load; for this provider it
    // means that the data is still in the file.
    Launch();
    auto moving = Loaded<ConversionFromFilePlayFabDataProvider>();
    Fill(*moving, {});
    EXPECT_EQ(Read(*moving, "gold"), "13");
    Fill(*moving, {{"gold", "14"}});
    ASSERT_TRUE(Persisted(*moving)->IsSuccess());
    EXPECT_EQ(Records().at("CombinedData"), R"({"gold":"14"})");
    Launch();
    moving = Loaded<ConversionFromFilePlayFabDataProvider>();
    Fill(*moving, {});
    // The file was last given 13 and the record 14, so reading 14 shows that the record is now the
    // source.
    EXPECT_EQ(Read(*moving, "gold"), "14");
}

TEST_F(PlayerDataProvidersTest, AnEntityFileThatCannotBeReadIsNeverWrittenOver) {
    using Helvanta::PlayFab::PlayFabDataProvider;
    auto file = Loaded<PlayFabDataProvider>();
    // The file as another build might have left it.
    bool done = false;
    // Puts broken content in place by the client's own three steps: initiate, put, finalize. Each
    // starts in the callback of the one before, as the upload address comes with the first answer,
    // and done is set only when the last has succeeded.
    Engine::Get<::PlayFab::PlayFabClient>().InitiateFileUploads(
        *file->EntityKey(), {"data_provider_d_"},
        [&](const std::vector<::PlayFab::UploadDetail>& details) {
            Engine::Get<::PlayFab::PlayFabClient>().SimplePutCall(
                details.at(0).UploadUrl, "[not, json", [&](bool, std::string) {
                    Engine::Get<::PlayFab::PlayFabClient>().FinalizeFileUploads(
                        *file->EntityKey(), {"data_provider_d_"}, [&](const ::PlayFab::Empty&) { done = true; },
                        [](const ::PlayFab::PlayFabError&) {});
                });
        },
        [](const ::PlayFab::PlayFabError&) {});
    ASSERT_TRUE(RunUntilAnswered([&] { return done; }));

    // The provider above loaded before the file existed; a new session has to find it and try to
    // read it.
    Launch();
    Data::DataResult loaded;
    file = Loaded<PlayFabDataProvider>(&loaded);
    EXPECT_EQ(loaded->ErrorCode(), Data::DataErrorCodes::SerializationError);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Exception during json deserialization")));
    Fill(*file, {{"gold", "1"}});
    // The failed load blocks the persist, as it does for records: saving would replace the whole
    // file and lose what it still holds.
    EXPECT_EQ(Persisted(*file)->ErrorCode(), Data::DataErrorCodes::InvalidOperation);
}

}  // namespace
