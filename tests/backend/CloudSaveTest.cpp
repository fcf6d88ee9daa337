#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "ads/IVideoAd.h"
#include "backend/game/DataPointSystem.h"
#include "backend/game/PlayFabDataPointSystem.h"
#include "backend/game/PlayFabLoginSystem.h"
#include "backend/time/TimeSystem.h"
#include "economy/boosters/BoosterSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/PartialCompanyJson.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/systems/OfflineGainSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/codec/Base64.h"
#include "engine/core/codec/Compression.h"
#include "engine/core/codec/Hash.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "events/company/TimedEventCompanySettings.h"
#include "events/company/TimedEventCompanySystem.h"
#include "events/season/SeasonPassSystem.h"
#include "flow/GameFlowSystem.h"
#include "flow/saving/GameStateSaver.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "platform/billing/Billing.h"
#include "playtest/GameReport.h"
#include "rewards/gifts/GiftsForAdsSystem.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "save/ResolveConflictGameEvent.h"
#include "save/SaveSystem.h"
#include "sdk/core/Core.h"
#include "sdk/data/DataService.h"
#include "sdk/data/IDataService.h"
#include "sdk/datapoints/CachedDataPointDataProvider.h"
#include "sdk/datapoints/DataPointDataProvider.h"
#include "sdk/datapoints/DataPointService.h"
#include "sdk/gamehost/GameHostEngineWebRequest.h"
#include "sdk/gamehost/GameHostRequestArgs.h"
#include "server/Service.h"
#include "server/ServiceClock.h"
#include "store/StoreItemSettings.h"
#include "store/items/AStoreItem.h"
#include "store/purchases/InApp.h"
#include "support/game/LaunchFixture.h"
#include "tools/cheats/Cheats.h"
#include "ui/hud/top/TopHudView.h"
#include "ui/localization/Localize.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/DialogRequests.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/GeneralInfoWindow.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"
#include "windows/save/SaveConflictWindow.h"

namespace {

using Helvanta::DataPoints::DataPointService;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// A phone on a slow uplink: an upload of a save that it is told to hold leaves only when the test lets it go, as one
// whose bytes take long to send reaches the service late. Every other call goes out as it would.
class SlowUplinkWebRequest final : public Object, public Helvanta::GameHost::IWebRequest {
    REFLECTED(SlowUplinkWebRequest);

    // Holds the next upload; `Release` sends it.
    static void HoldNextUpload() {
        holding = true;
        held = {};
    }
    static bool IsHolding() { return static_cast<bool>(held); }
    static void Release() {
        holding = false;
        if (auto send = std::exchange(held, {})) send();
    }

    std::int64_t ResponseCode() const override { return _inner->ResponseCode(); }
    std::string Error() const override { return _inner->Error(); }
    bool IsNetworkError() const override { return _inner->IsNetworkError(); }
    bool IsHttpError() const override { return _inner->IsHttpError(); }
    std::string ResponseText() const override { return _inner->ResponseText(); }
    std::shared_ptr<IWebRequest> Create(
        std::shared_ptr<const Helvanta::GameHost::GameHostRequestArgs> args) const override {
        auto request = std::make_shared<SlowUplinkWebRequest>();
        request->_upload = args && args->EndpointName() == "UpdateDatapoint";
        request->_inner = Helvanta::GameHost::GameHostEngineWebRequest().Create(std::move(args));
        return request;
    }
    void Send(std::function<void(IWebRequest&)> callback) override {
        // The client finds its request by the one that reports.
        auto send = [this, callback = std::move(callback)] {
            _inner->Send([this, callback](IWebRequest&) { callback(*this); });
        };
        if (_upload && std::exchange(holding, false)) {
            held = std::move(send);
            return;
        }
        send();
    }
    void Abort() override { _inner->Abort(); }
    void ReadWhenDone(Reader reader) override { _inner->ReadWhenDone(std::move(reader)); }
    std::shared_ptr<Helvanta::GameHost::GameHostResponse> TakeReadReply() override { return _inner->TakeReadReply(); }
    std::optional<std::string> GetResponseHeader(std::string_view name) const override {
        return _inner->GetResponseHeader(name);
    }
    void Dispose() override { _inner->Dispose(); }

private:
    static inline bool holding = false;
    static inline std::function<void()> held;
    std::shared_ptr<IWebRequest> _inner;
    bool _upload = false;
};
DESCRIBE(SlowUplinkWebRequest) { type.Base<Object>(); }

// Whether the phone's store has everything on the disk: what an upload finds when it leaves.
class StoreWatch {
public:
    explicit StoreWatch(KeyValueStore& store) : _store(store) {}
    bool AllOnDisk() const { return !_writing && !_store.HasPendingEntries(); }
    // A write that started after the watch did has landed: what was saved before it is on the disk. What an upload's
    // answer leaves beside the copy may still wait for the next write, as it does in play.
    bool WrittenSince() const { return _landed && !_writing; }

private:
    KeyValueStore& _store;
    bool _writing = false;
    bool _landed = false;
    const Subscription _writes = _store.Writing.Subscribe([this] { _writing = true; });
    const Subscription _written = _store.Written.Subscribe([this](bool ok) {
        _landed = _landed || (_writing && ok);
        _writing = false;
    });
};

// Two devices of one player on one standalone service: each profile is a phone of its own.
class CloudSaveTest : public LaunchFixture {
protected:
    CloudSaveTest() {
        home = options.profile;
        service = std::make_unique<Service>(
            Service::Options{.dataFolder = home / "service", .content = Service::ShippedContent()});
        service->Start();
        // The service's clock, which the game follows, starts well inside a season and a weekend's event company, so
        // that a phone picked up hours or days later sees neither turn, whatever the day the tests run on.
        service->Clock().Set(std::chrono::sys_days(std::chrono::December / 24 / 2026) + std::chrono::hours(18));
        options.service = {"--server", service->BaseUrl(), "--trust", service->CertificateFile().string()};
        // A phone here plays as the player that its game-services file names (SignInAs), and signed out without one:
        // the phones of one player share the file, and a phone of nobody's keeps its save to itself.
        options.signedIn = false;
        // The tests count the SDK's requests and answers in the log, and look there for secrets.
        LogEverything();
    }
    ~CloudSaveTest() override {
        game.reset();
        options.profile = home;
    }

    // A phone whose game-services account is that player; the second phone of a player gets the first one's file.
    void SignInAs(const std::string& phone, const std::string& playerId) {
        std::filesystem::create_directories(home / phone);
        std::ofstream(home / phone / "game-services.json") << nlohmann::json{{"playerId", playerId}}.dump();
    }
    void SignInLike(const std::string& phone, const std::string& other) {
        std::filesystem::create_directories(home / phone);
        std::filesystem::copy_file(home / other / "game-services.json", home / phone / "game-services.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The service answers in real time, the game runs on its simulated clock.
    void RunUntil(const std::string& what, const std::function<bool()>& done, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "in vain: " << what;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            game->Wait(0.1);
        }
    }
    // `hoursLater` puts the service's clock, which the game's follows, that much past the game's that runs, as if the
    // phone were picked up that much later. (The game's clock runs ahead of the service's on its simulated frames.)
    void LaunchOn(const std::string& phone, int hoursLater = 0) {
        if (hoursLater > 0) {
            const Ref<TimeSystem> clock = Systems::Find<TimeSystem>();
            const auto now = clock ? std::chrono::system_clock::time_point(
                                         std::chrono::milliseconds(clock->GetCurrentTime().ToUnixMilliseconds()))
                                   : service->Clock().Now();
            service->Clock().Set(now + std::chrono::hours(hoursLater));
        }
        game.reset();
        options.profile = home / phone;
        Launch();
        // Before the SDK starts, which makes its transport by the name that the configuration gives.
        TypeRegistry::Current().Add<SlowUplinkWebRequest>();
        Listen();
        RunUntil("the game is ready", [this] {
            const std::string state = game->Run("state")["state"];
            return state == "READY" || WindowOpen("SaveConflictWindow");
        });
    }
    // A start of that phone that asks nothing and shows that gold.
    void ExpectStartsWithoutAsking(const std::string& phone, int gold) {
        LaunchOn(phone);
        EXPECT_FALSE(WindowOpen("SaveConflictWindow")) << "on " << phone;
        EXPECT_EQ(Gold(), gold) << "on " << phone;
    }
    // The player earns that gold on the phone in use, and it reaches the cloud.
    void PlaysOnToTheCloud(int gold) {
        game->Run("cheat SetGold " + std::to_string(gold));
        UntilUploaded();
        EXPECT_EQ(CloudGold(), gold);
    }
    // From the next launch on, the phone's calls go through the slow uplink.
    void OnASlowUplink() {
        for (const std::filesystem::path& root : options.extraContent) {
            const std::filesystem::path file = root / "Core/config.json";
            if (!std::filesystem::exists(file)) continue;
            nlohmann::ordered_json config = nlohmann::ordered_json::parse(std::ifstream(file));
            config.at("gameHostClient")["webRequestType"] = "SlowUplinkWebRequest";
            const std::string text = config.dump(4);
            std::ofstream(file) << text;
            std::ofstream(root / "Core/config.md5") << Hash::Md5(text);
            return;
        }
        FAIL() << "no configuration of the test's own";
    }
    // Each launch is an engine of its own.
    void Listen() {
        listening = EngineLog::Listen([this](LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    bool WindowOpen(const std::string& name) {
        const Playtest::Answer windows = game->Run("state")["windows"];
        return std::find(windows.begin(), windows.end(), name) != windows.end();
    }
    // The phone saves every few seconds until a save of its meets the cloud's and the player is asked.
    void SavesUntilAsked(const std::string& what) {
        RunUntil(
            what,
            [this] {
                game->Run("cheat SaveCurrentCompany");
                game->Wait(5);
                return WindowOpen("SaveConflictWindow");
            },
            120);
    }
    int Gold() { return game->Run("state")["gold"]; }
    // Time away is paid on the way in when the phone's clock has passed its save's; on a busy machine the service's
    // real time catches up with a save that a phone stamped ahead on its simulated frames. Its window holds saving
    // until the player takes the cash, as the player does here.
    void TakeIdleCash() {
        RunUntil("the idle cash taken", [this] {
            if (GameReport::IsWindowOpen("IdleCashWindow")) game->Key(KeyCode::Escape);
            return Systems::Get<GameFlowSystem>()->IsSavingEnabled();
        });
    }
    // Waits until the service holds a save of this phone newer than the one before.
    void UntilUploaded() {
        TakeIdleCash();
        const std::int64_t before = LastSave();
        game->Run("cheat SaveCurrentCompany");
        RunUntil(
            "the upload",
            [&] {
                game->Wait(1);
                return LastSave() > before;
            },
            240);
    }
    // Ends the game as a kill would: what it would write on its way down never reaches the phone's disk.
    void Kill(const std::string& phone) {
        KeepWhatIsOnDisk(phone);
        EndAsKilled(phone);
    }
    // A kill in two steps: what the phone's disk holds now is what the next launch finds, whatever the game writes
    // before it ends.
    void KeepWhatIsOnDisk(const std::string& phone) {
        Execute("VACUUM INTO '" + KilledStore(phone).string() + "'", home / phone / "store.db");
    }
    void EndAsKilled(const std::string& phone) {
        const std::filesystem::path store = home / phone / "store.db";
        game.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store.string() + suffix);
        std::filesystem::rename(KilledStore(phone), store);
    }
    std::filesystem::path KilledStore(const std::string& phone) const { return home / (phone + "-killed.db"); }
    // What a damaged disk gives back in place of the phone's copy of the cloud save.
    // The copy's chunk, or its index of keys.
    void DamageTheCopyOn(const std::string& phone, const std::string& entry = "chunk_1_0") {
        Execute("UPDATE entries SET value = CAST(X'FFFE8081C0C1' AS TEXT) WHERE key = '" + entry + "'",
                home / phone / "store.db");
    }
    std::int64_t LastSave() {
        const auto id = CloudId();
        const auto rows = Query("SELECT last_save FROM datapoints WHERE id = '" + id + "'");
        return rows.empty() ? 0 : std::stoll(rows[0]);
    }
    std::string CloudId() {
        const auto provider = Core::GetService<DataPointService>()->TryGetValidDataProvider("PlayFabDataPoint");
        return provider ? provider->DataPointId() : std::string();
    }
    std::vector<std::string> Query(const std::string& sql) {
        std::vector<std::string> values;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((home / "service/service.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK)
                while (sqlite3_step(statement) == SQLITE_ROW)
                    values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return values;
    }
    // On the service's database, or on another.
    void Execute(const std::string& sql, const std::filesystem::path& database = {}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((database.empty() ? home / "service/service.db" : database).c_str(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 5000);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // The value of the record whose key ends so, in the save that the player's identity leads to: the container's
    // chunks in order, a Base64 text of the deflated records. Null when there is none.
    nlohmann::json CloudRecord(const std::string& ending) {
        return DocumentRecord(
            Query("SELECT d.contents FROM datapoints d JOIN datapoint_aliases a ON a.datapoint = d.id"), ending);
    }
    // The same in the document of that id.
    nlohmann::json CloudRecord(const std::string& id, const std::string& ending) {
        return DocumentRecord(Query("SELECT contents FROM datapoints WHERE id = '" + id + "'"), ending);
    }
    static nlohmann::json DocumentRecord(const std::vector<std::string>& rows, const std::string& ending) {
        if (rows.size() != 1) return nullptr;
        return Record(Chunks(nlohmann::json::parse(rows[0])), ending);
    }
    // A document's chunks in order.
    static std::map<int, std::string> Chunks(const nlohmann::json& document) {
        std::map<int, std::string> ordered;
        for (const auto& [key, value] : document.items())
            if (value.is_string()) ordered[std::stoi(key.substr(key.rfind('_') + 1))] = value.get<std::string>();
        return ordered;
    }
    // The same in the phone's own copy of the cloud save.
    static nlohmann::json DeviceRecord(const std::string& ending) { return Ending(DeviceRecords(), ending); }
    static nlohmann::json Record(const std::map<int, std::string>& ordered, const std::string& ending) {
        return Ending(Records(ordered), ending);
    }
    static nlohmann::json Ending(const std::map<std::string, nlohmann::json>& records, const std::string& ending) {
        for (const auto& [key, value] : records)
            if (key.ends_with(ending)) return value;
        return nullptr;
    }
    // Every record's value by its key.
    static std::map<std::string, nlohmann::json> Records(const std::map<int, std::string>& ordered) {
        std::string text;
        for (const auto& [index, chunk] : ordered) text += chunk;
        const auto records = Compression::Inflate(Base64::Decode(text).value_or(""));
        if (!records) return {};
        std::map<std::string, nlohmann::json> values;
        const nlohmann::json parsed = nlohmann::json::parse(*records);
        for (const auto& [key, record] : parsed.items()) values.emplace(key, record["Property"]["value"]);
        return values;
    }
    // The records of the save that the player's identity leads to, and of the phone's own copy of it.
    std::map<std::string, nlohmann::json> CloudRecords() {
        const std::vector<std::string> rows =
            Query("SELECT d.contents FROM datapoints d JOIN datapoint_aliases a ON a.datapoint = d.id");
        return rows.size() == 1 ? Records(Chunks(nlohmann::json::parse(rows[0]))) : decltype(CloudRecords()){};
    }
    static std::map<std::string, nlohmann::json> DeviceRecords() {
        const KeyValueStore& store = Engine::Get<KeyValueStore>();
        std::map<int, std::string> ordered;
        for (const std::string& key : store.Keys())
            if (key.starts_with("chunk_1_")) ordered[std::stoi(key.substr(key.rfind('_') + 1))] = store.GetString(key);
        return Records(ordered);
    }
    // The game's own save of every key that the cloud's holds too, as the phone's store has it.
    static std::map<std::string, KeyValueStore::Value> OwnSave() {
        const KeyValueStore& store = Engine::Get<KeyValueStore>();
        const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
        std::map<std::string, KeyValueStore::Value> values;
        for (const PrefsKeysEnum key : PrefsKeys::All())
            if (const KeyValueStore::Value* value =
                    PrefsKeys::OnlineData(key) ? store.Find(saves->GetFullKey(key)) : nullptr)
                values.emplace(saves->GetFullKey(key), *value);
        return values;
    }
    // Another of the player's phones saves the document that the identity leads to, as the service sees it: the
    // document as it is but for that gold, or but for the other phone's marks without it, one save more. `club`
    // changes the main club as that phone saves it again.
    using ClubEdit = std::function<void(nlohmann::json& company)>;
    // The other phone saved while its welcome back waited to be collected: the save carries it, the cash that its club
    // holds over again.
    static void CarryAWelcomeBack(nlohmann::json& company) {
        company["_owedTime"] = nlohmann::json::array({{{"seconds", 60},
                                                       {"cash", company["SoftCurrency"]},
                                                       {"dueBy", company["_lastSaveTime"]},
                                                       {"away", true}}});
    }
    void AnotherPhoneSaves(std::optional<int> gold = std::nullopt, const ClubEdit& club = {}) {
        const std::vector<std::string> aliased = Query("SELECT datapoint FROM datapoint_aliases");
        ASSERT_EQ(aliased.size(), 1u);
        const std::string& id = aliased[0];
        nlohmann::json chunks =
            nlohmann::json::parse(Query("SELECT contents FROM datapoints WHERE id = '" + id + "'").at(0));
        std::string text;
        for (const auto& [index, chunk] : Chunks(chunks)) text += chunk;
        nlohmann::json records = nlohmann::json::parse(*Compression::Inflate(Base64::Decode(text).value_or("")));
        for (auto& [key, record] : records.items())
            if (!gold && key.ends_with("LastUsedDeviceIdList")) {
                record["Property"]["value"] = record["Property"]["value"].get<std::string>() + ",other";
            } else if (gold && key.ends_with("PlayerInventory")) {
                nlohmann::json inventory = nlohmann::json::parse(record["Property"]["value"].get<std::string>());
                inventory["HardCurrency"]["value"] = *gold;
                record["Property"]["value"] = inventory.dump();
            } else if (club && key.ends_with("CompanyMain")) {
                nlohmann::json company = nlohmann::json::parse(record["Property"]["value"].get<std::string>());
                company["_savedOn"] = "another phone";
                club(company);
                record["Property"]["value"] = company.dump();
            }
        // All in the first chunk.
        const std::string first = chunks.begin().key();
        chunks = {{first.substr(0, first.rfind('_') + 1) + "0", Base64::Encode(Compression::Deflate(records.dump()))}};
        Execute("UPDATE datapoints SET contents = '" + chunks.dump() +
                "', saves = saves + 1, last_save = last_save + 1 WHERE id = '" + id + "'");
    }
    int CloudGold() {
        const nlohmann::json inventory = CloudRecord("PlayerInventory");
        return inventory.is_string()
                   ? nlohmann::json::parse(inventory.get<std::string>())["HardCurrency"]["value"].get<int>()
                   : -1;
    }
    int Count(const std::string& table) { return std::stoi(Query("SELECT COUNT(*) FROM " + table).at(0)); }
    int Logged(const std::string& text) {
        return static_cast<int>(
            std::ranges::count_if(log, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    // That the window asks, nothing having been decided without it, and shows the gold of both sides.
    void ExpectAsked(const std::string& gold, const std::string& otherGold) {
        ASSERT_TRUE(WindowOpen("SaveConflictWindow"));
        EXPECT_EQ(Logged("Conflict auto resolve"), 0);
        game->Run("wait 1");
        const std::string shown = game->Run("see").dump();
        EXPECT_THAT(shown, HasSubstr(gold));
        EXPECT_THAT(shown, HasSubstr(otherGold));
    }
    // What the conflict window shows of that side ("Local" or "Remote"): each stat's name and its value, as its text
    // has them, a line each.
    static std::map<std::string, std::string> ShownStats(const std::string& side) {
        const Ref<SaveConflictWindow> window = Systems::Get<CanvasUISystem>()->GetWindowInstance<SaveConflictWindow>();
        const Ref<SceneObject> label = window ? window->Node().FindDescendant(side)->Find("Stats/Label") : nullptr;
        if (!label) return {};
        std::map<std::string, std::string> stats;
        std::istringstream lines(label->GetComponent<Text>()->GetText());
        for (std::string name, value; std::getline(lines, name) && std::getline(lines, value);)
            stats[name] = std::regex_replace(value, std::regex("<[^>]*>"), "");
        return stats;
    }
    // Confirms the side through the warning, whose buttons wait ten seconds.
    void Choose(const std::string& side) {
        game->Run("wait 1");
        game->Run("tap " + side + "/Choose");
        game->Run("until window SaveConflictWarningWindow");
        game->Run("wait 11");
        game->Run("tap Ok");
    }
    // The same, the other phone saving that gold once more while the warning's buttons wait, as the one in use plays
    // on. The tap on Ok meets the service holding that later save.
    void ChooseWhileTheOtherPhoneSaves(const std::string& side, std::optional<int> gold, const ClubEdit& club = {}) {
        game->Run("wait 1");
        game->Run("tap " + side + "/Choose");
        game->Run("until window SaveConflictWarningWindow");
        AnotherPhoneSaves(gold, club);
        game->Run("wait 11");
        game->Run("tap Ok");
    }
    // The same, with a save of the cloud container asked for in the frame of the confirmation, just before it: its
    // copy is on a worker when the choice is carried out.
    // What the test saw of that save; shared, since the save answers after the choice.
    struct Seen {
        std::int64_t taken = -1;
        std::int64_t chosen = -1;
        bool answeredBeforeTheChoice = false;
        std::optional<bool> saved;
        int answers = 0;
    };
    std::shared_ptr<const Seen> ChooseWhileASaveIsOnItsWorker(const std::string& side, const std::string& note) {
        constexpr const char* Container = "PlayFabDataPoint";
        const Ref<Helvanta::Data::IDataService> data = Core::Data();
        data.As<Helvanta::Data::DataService>()->ChangeDataContainerConfiguration(Container,
                                                                                 {.SaveBatchingDuration = 0});
        game->Run("wait 1");
        game->Run("tap " + side + "/Choose");
        game->Run("until window SaveConflictWarningWindow");
        game->Run("wait 11");

        const auto seen = std::make_shared<Seen>();
        const Subscription copying = data->WillSaveContainer().Subscribe([seen](const std::string& key) {
            if (key == Container && seen->taken < 0) seen->taken = Time::FrameCount();
        });
        // The confirmed choice closes the window before it is carried out.
        const Subscription choosing = EventsManager::AddListener<CloseDialogGameEvent>([seen](const auto&) {
            if (seen->chosen >= 0) return;
            seen->chosen = Time::FrameCount();
            seen->answeredBeforeTheChoice = seen->saved.has_value();
        });
        const Vector2 ok = game->Locate("Ok");
        Input::QueuePress(Input::MouseFinger, ok);
        game->Step();
        // The save takes its copy a frame after it is asked for: in the one in which the button takes the release.
        Engine::Post([seen, data, note] {
            data->GetProperty<std::string>("note", "", Container)->SetValue(note);
            data->Save(Container, false, [seen](const std::string&, const Helvanta::Data::DataResult& result) {
                seen->saved = result->IsSuccess();
                ++seen->answers;
            });
        });
        game->Step();
        Input::QueueRelease(Input::MouseFinger, ok);
        game->Step(2);
        return seen;
    }
    // That the save was asked for as said above: its copy on a worker when the choice was carried out.
    static void OnItsWorkerAtTheChoice(const Seen& seen) {
        ASSERT_GE(seen.chosen, 0) << "the choice was confirmed";
        EXPECT_EQ(seen.taken, seen.chosen)
            << "the save's copy was taken in the frame of the choice, before a worker could hand it back";
        EXPECT_FALSE(seen.answeredBeforeTheChoice);
    }
    // Anna's phone after its first upload, its cloud container saved as soon as it is asked to (a frame later), and the
    // note in it.
    std::shared_ptr<Helvanta::SmartProperty<std::string>> AnnaSavingTheCloudAtOnce() {
        SignInAs("anna", "g_ANNA1");
        LaunchOn("anna");
        UntilUploaded();
        const Ref<Helvanta::Data::IDataService> data = Core::Data();
        data.As<Helvanta::Data::DataService>()->ChangeDataContainerConfiguration("PlayFabDataPoint",
                                                                                 {.SaveBatchingDuration = 0});
        return data->GetProperty<std::string>("note", "", "PlayFabDataPoint");
    }
    // Sets the note in the cloud container and waits until the service holds a save with it.
    void SaveNote(const std::string& note) {
        Core::Data()->GetProperty<std::string>("note", "", "PlayFabDataPoint")->SetValue(note);
        UntilUploaded();
    }
    // Anna's phone saved 777 gold in the cloud; her second phone, with 55 of its own, signs in as her and is asked.
    // `phonesOwn` gets the id of the second phone's own document. The second phone is played three hours after
    // Anna's, and signs in an hour later, when `apart`.
    void TwoPhonesInConflict(std::string* phonesOwn = nullptr, bool apart = false) {
        SignInAs("anna", "g_ANNA1");
        LaunchOn("anna");
        game->Run("cheat SetGold 777");
        UntilUploaded();
        LaunchOn("phone", apart ? 3 : 0);
        game->Run("cheat SetGold 55");
        UntilUploaded();
        if (phonesOwn) *phonesOwn = CloudId();
        SignInLike("phone", "anna");
        log.clear();
        LaunchOn("phone", apart ? 1 : 0);
        ASSERT_TRUE(WindowOpen("SaveConflictWindow"));
    }

    // Anna's phone uploads 10 gold, and while it plays on another of her phones saves there, as the service sees it:
    // other contents (20 gold), one save more. The phone's next upload meets that save. With `lessons` the phone plays
    // in its rank's lessons.
    void AnotherPhoneSavesWhileAnnasPlays(bool lessons = false) {
        LaunchOn("other");
        game->Run("cheat SetGold 20");
        UntilUploaded();
        const std::string other = CloudId();
        SignInAs("anna", "g_ANNA1");
        options.tutorial = lessons;
        LaunchOn("anna");
        game->Run("cheat SetGold 10");
        UntilUploaded();
        Execute("UPDATE datapoints SET contents = (SELECT contents FROM datapoints WHERE id = '" + other +
                "'), saves = saves + 1, last_save = last_save + 1 WHERE id = '" + CloudId() + "'");
        log.clear();
    }

    // How often the cloud's side was said to be taken while it lives.
    struct TakesHeard {
        int count = 0;
        const Subscription listening = EventsManager::AddListener<ResolveConflictGameEvent>(
            [this](const ResolveConflictGameEvent& event) { count += event.UseAlternate ? 1 : 0; });
    };

    // Anna's phone saves with that much gold and meets the cloud's later save in the window while she plays.
    void SavesWithGoldToTheWindow(int gold, const std::string& what = "the window") {
        game->Run(fmt::format("cheat SetGold {}", gold));
        game->Run("cheat SaveCurrentCompany");
        RunUntil(what, [this] {
            game->Wait(1);
            return WindowOpen("SaveConflictWindow");
        });
    }
    // Anna's phone saves 30 gold over the other phone's later save, and meets it in the window while she plays.
    void AnnaPlaysOnToTheConflictWindow() {
        AnotherPhoneSavesWhileAnnasPlays();
        SavesWithGoldToTheWindow(30);
    }

    // The tablet, started that much later, takes Anna's save, plays on to 900 gold and uploads it; then her phone's
    // copy of the cloud save is damaged.
    void TabletPlaysOnAndThePhonesCopyIsDamaged(int hoursLater) {
        LaunchOn("tablet", hoursLater);
        RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 777; });
        game->Run("cheat SetGold 900");
        UntilUploaded();
        game->Quit();
        DamageTheCopyOn("anna");
    }
    // Anna's phone uploads 300 gold on a clock three days ahead of the service's, as a launch that started offline
    // stamps its saves, then starts again on the service's.
    void AnnaUploadsOnAClockDaysAheadAndStartsAgainOnTime() {
        const ServiceClock::Time now = service->Clock().Now();
        SignInAs("anna", "g_ANNA1");
        service->Clock().Set(now + std::chrono::hours(72));
        LaunchOn("anna");
        game->Run("cheat SetGold 300");
        UntilUploaded();
        service->Clock().Set(now);
        LaunchOn("anna");
    }
    // Anna's phone uploads 777 gold, plays on to `playedOn` gold where it is given, and is closed before that goes up;
    // her tablet signs in as her.
    void AnnasPhoneUploadsAndHerTabletSignsIn(int playedOn = 0) {
        SignInAs("anna", "g_ANNA1");
        LaunchOn("anna");
        game->Run("cheat SetGold 777");
        UntilUploaded();
        if (playedOn > 0) game->Run("cheat SetGold " + std::to_string(playedOn));
        game->Quit();
        SignInLike("tablet", "anna");
    }

    void SettleOnThePhoneThenStartAnna(const std::string& side, int kept);
    void AnnaTakesASideAfterThePhoneKeptItsOwn(const std::string& side, int kept);
    // Anna's phone opens its first stage, lets it earn on its own and uploads 777 gold.
    void AnnasClubEarnsOnItsOwnFromAnUploadOf777Gold() {
        SignInAs("anna", "g_ANNA1");
        LaunchOn("anna");
        game->Run("tap UnlockButton");
        game->Run("cheat AutomateAllActiveLines");
        game->Run("cheat SetGold 777");
        UntilUploaded();
    }
    void TakeAnnasSideOnThePhoneAndPlayOn(const std::function<void()>& afterUpload);
    // The service's clock that far past the game's, as if the next phone were picked up that much later.
    void PickedUpLater(int seconds) {
        const std::chrono::system_clock::time_point now(
            std::chrono::milliseconds(Systems::Get<TimeSystem>()->GetCurrentTime().ToUnixMilliseconds()));
        service->Clock().Set(now + std::chrono::seconds(seconds));
    }
    // The tablet quits, and Anna's phone starts again a few seconds on, on the tablet's save: it pays none of the span
    // that the tablet owed it, nor any welcome back that the save carried; at most the few seconds since the quit.
    void ThePhoneOnTheTabletsSavePaysNoneOf(const OwedTimeAway& owed) {
        PickedUpLater(5);
        game->Quit();
        log.clear();
        LaunchOn("anna");
        if (WindowOpen("SaveConflictWindow")) Choose("Remote");
        RunUntil("the phone on the tablet's save", [this] {
            game->Wait(1);
            const std::string state = game->Run("state")["state"];
            return state == "READY" && !WindowOpen("SaveConflictWindow");
        });
        game->Wait(5);
        EXPECT_EQ(Logged("owed time paid"), 0);
        EXPECT_EQ(Logged("time away paid that the save carried"), 0);
        if (GameReport::IsWindowOpen("IdleCashWindow"))
            EXPECT_LT(Systems::Get<OfflineGainSystem>()->OfflineGainData().Value().TotalTimeOffline.TotalSeconds(),
                      owed.span.TotalSeconds() / 2)
                << "no more than the few seconds since the tablet quit";
    }
    void AnnasFreeChestAfterItsUpload(bool claimedAgain);
    // How Anna's phone is picked up after the turn of the season.
    enum class Pickup { Online, ClaimingAMission, Offline };
    void TheSeasonTurnsBetweenAnnasPhoneAndHerTablet(Pickup pickup, std::optional<int> tabletGold);
    void ExpectTheTabletsGoldTakenOnlyByAChoice();
    void BothPlayOnAndThePhonesCopyIsDamaged();
    void TabletSavesAgainAfterAStartOnADamagedCopyWasKilled(int annaPlayedOn);
    void BothPhonesBuyGoldAndAnnaIsAsked();
    int AnnaBuysAndResearchesPastHerUploadAndIsKilled(std::optional<int> uploadedGold);
    void TheWindowShowsOfThePhoneWhatKeepingItLeaves(int bought);
    void TabletStartedBeforeAnnasFirstUpload(const std::vector<std::string>& onTheTablet);
    void BothPlayOnAndOneBoostsTheFirstStage(bool onAnnasPhone);
    std::string KeepThisPhoneWhileTheServiceIsAway();
    // The service starts again where it listened, on the same database.
    void ServiceIsBack();
    void KeepThisPhoneWhileTheServiceIsAwayAndStartAgain(bool otherSavedSince);
    int awayPort = 0;
    // The first stage's production type, by which its booster is kept.
    static std::string FirstStage() {
        return Cheats::Company().AssemblySites().front()->SortedAssemblyLines().front()->ProductionTypeUniqueIdStr();
    }
    static bool FirstStageBoostedForGood() {
        return GameSettings::GetSetting<BoosterSettings>()->GetLineBooster(FirstStage())->Permanent();
    }
    // Buys the first stage's permanent booster, as its booster panel does.
    void BoostTheFirstStageForGood() {
        Engine::Get<Billing>().Script(Billing::Outcome::Approve);
        const auto product =
            std::dynamic_pointer_cast<LineBoostInApp>(StoreItemSettings::Current().FindItem("LineBoost"));
        ASSERT_NE(product, nullptr);
        product->SetLine(FirstStage());
        product->TryToClaim();
        RunUntil("the purchase", [] { return FirstStageBoostedForGood(); });
        game->Run("wait 3");
    }
    // The gold of the first pack.
    int pack = 0;
    // Anna's phone starts on a damaged copy, and is killed as its save check compares the saves, before what it
    // decides reaches the disk.
    void StartAnnaKilledAtTheSaveCheck() {
        game.reset();
        options.profile = home / "anna";
        Launch();
        Listen();
        BridgeLog::EnableAllLogs();
        const Subscription killing = EngineLog::Listen([&](LogLevel, std::string_view line) {
            if (line.find("Save check: since this device last matched") != std::string_view::npos &&
                !exists(KilledStore("anna")))
                KeepWhatIsOnDisk("anna");
        });
        RunUntil("the save check", [&] { return exists(KilledStore("anna")); });
        EndAsKilled("anna");
    }
    // From the next launch on, the device keeps two profiles: "First", whose keys are as they are, and "Second".
    void ShipTwoProfiles() {
        const std::filesystem::path content = home.string() + "-log";
        nlohmann::ordered_json config = nlohmann::ordered_json::parse(std::ifstream(content / "Core/config.json"));
        config["data"]["profiles"] = {{{"key", "First"}, {"uniqueIdentifier", ""}},
                                      {{"key", "Second"}, {"uniqueIdentifier", "p2"}}};
        const std::string text = config.dump(4);
        std::ofstream(content / "Core/config.json") << text;
        std::ofstream(content / "Core/config.md5") << Hash::Md5(text);
    }

    // A start of that phone while the service is down: it plays by the phone's own clock.
    void LaunchWithTheServiceDown(const std::string& phone) {
        downPort = service->Port();
        service->Stop();
        LaunchOn(phone);
        ASSERT_TRUE(Systems::Get<TimeSystem>()->OnTheDevicesClock());
    }
    // The service up again on the port that the game knows. While it was down, a connection of another program on
    // this machine may have taken that port for its own end; that lasts as long as the connection, so it is waited for.
    void StartTheServiceAgainOn(int port, std::optional<std::chrono::system_clock::time_point> clock = std::nullopt) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            service = std::make_unique<Service>(
                Service::Options{.port = port, .dataFolder = home / "service", .content = Service::ShippedContent()});
            if (clock) service->Clock().Set(*clock);
            try {
                service->Start();
                return;
            } catch (const std::runtime_error& error) {
                service.reset();
                if (!std::string_view(error.what()).ends_with(std::strerror(EADDRINUSE)) ||
                    std::chrono::steady_clock::now() > deadline)
                    throw;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    // The service up again, its clock that far from the phone's, and the phone's next upload reaching it; the game
    // takes the service's time once it answers again.
    void BringTheServiceBack(std::chrono::hours offThePhone) {
        const Ref<TimeSystem> clock = Systems::Get<TimeSystem>();
        const auto onThePhone = std::chrono::system_clock::time_point(
            std::chrono::milliseconds(clock->GetCurrentTime().ToUnixMilliseconds()));
        StartTheServiceAgainOn(downPort, onThePhone + offThePhone);
        UntilUploaded();
        RunUntil("the service's time", [&] { return !clock->OnTheDevicesClock(); });
    }

    std::filesystem::path home;
    std::unique_ptr<Service> service;
    int downPort = 0;
    std::vector<std::string> log;
    Subscription listening;
};

TEST_F(CloudSaveTest, AFreshSignedInPhoneHasOneDocumentWithOneAliasAndLogsNoSecret) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    EXPECT_EQ(Count("datapoints"), 1);
    EXPECT_EQ(Count("datapoint_aliases"), 1);
    game->Run("cheat SetGold 41");
    UntilUploaded();
    const auto provider = Core::GetService<DataPointService>()->TryGetValidDataProvider("PlayFabDataPoint");
    ASSERT_FALSE(provider->AccessToken().empty()) << "an aliased document is written with its token";
    EXPECT_THAT(log, Not(Contains(HasSubstr(provider->AccessToken()))));
    EXPECT_THAT(log, Not(Contains(testing::ContainsRegex("sessid[\" :]+[0-9a-f]{32}"))));
    EXPECT_THAT(log, Not(Contains(testing::ContainsRegex("auth : [0-9a-f]{32}"))));

    // Tokens the service no longer knows: one authorisation, one resend, and the save is up.
    Execute("DELETE FROM datapoint_tokens");
    log.clear();
    game->Run("cheat SetGold 42");
    UntilUploaded();
    EXPECT_EQ(Logged("Invalid access token."), 1);
    EXPECT_EQ(Logged("Sending request 'AuthorizeDatapointAccessWithGooglePlay'"), 1);
    EXPECT_EQ(Logged("Sending request 'UpdateDatapoint'"), 2);
}

TEST_F(CloudSaveTest, AFreshPhoneOfThePlayerTakesTheCloudSaveWithoutAsking) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("cheat SetGold 777");
    UntilUploaded();

    SignInLike("tablet", "anna");
    log.clear();
    ExpectStartsWithoutAsking("tablet", 777);
    EXPECT_EQ(Logged("Conflict auto resolve: remote data"), 1);
    EXPECT_EQ(Logged("Preload Restart Triggered"), 1) << "the cloud's data is loaded once";
    EXPECT_EQ(Count("datapoint_aliases"), 1);

    game->Quit();
    LaunchOn("tablet");
    EXPECT_EQ(Gold(), 777);
}

TEST_F(CloudSaveTest, APhoneWithProgressOfItsOwnAsksAndKeepingItMovesTheIdentityToIt) {
    std::string own;
    TwoPhonesInConflict(&own, true);
    game->Run("wait 1");
    const std::string shown = game->Run("see").dump();
    EXPECT_THAT(shown, HasSubstr("777")) << "both saves are shown";
    // When each side was last played, as the player counts it from now, and no date: this phone an hour ago, Anna's
    // four.
    EXPECT_THAT(shown, testing::ContainsRegex("\\\\n1h( [0-9]+m)? ago\""));
    EXPECT_THAT(shown, testing::ContainsRegex("\\\\n4h( [0-9]+m)? ago\""));
    Choose("Local");
    RunUntil("the choice is carried out", [this] { return game->Run("state")["state"] == "READY"; });
    EXPECT_EQ(Gold(), 55);
    EXPECT_EQ(Logged("Preload Restart Triggered"), 0);
    EXPECT_EQ(Query("SELECT datapoint FROM datapoint_aliases"), std::vector{own}) << "replaced onto this phone's";
}

// The window must be answered: the back key cannot close it, but never goes unanswered either. Over the warning it
// cancels the warning alone, once its countdown is over.
TEST_F(CloudSaveTest, TheBackKeyOnTheWindowAsksForAChoiceAndOnTheWarningCancelsIt) {
    TwoPhonesInConflict();
    game->Run("wait 1");
    const auto shows = [this](const char* key) {
        return game->Run("see").dump().find(Localize::Text(key)) != std::string::npos;
    };
    ASSERT_TRUE(shows("save_conflict_text"));
    game->Run("tap Local/Choose");
    game->Run("until window SaveConflictWarningWindow");
    game->Run("wait 11");
    game->Key(KeyCode::Escape);
    game->Run("wait 1");
    EXPECT_FALSE(WindowOpen("SaveConflictWarningWindow"));
    EXPECT_TRUE(shows("save_conflict_text")) << "the press was the warning's";

    game->Key(KeyCode::Escape);
    game->Run("wait 1");
    EXPECT_TRUE(WindowOpen("SaveConflictWindow"));
    EXPECT_TRUE(shows("save_conflict_choose"));
    EXPECT_FALSE(shows("save_conflict_text"));
    EXPECT_EQ(Logged("Conflict auto resolve"), 0);
    EXPECT_EQ(game->Run("see")["faults"].size(), 0u);
    Choose("Local");
    RunUntil("the choice is carried out", [this] { return game->Run("state")["state"] == "READY"; });
    EXPECT_EQ(Gold(), 55);
}

// Money paid is never lost with the save let go of: Anna buys gold (the first pack) and uploads, buys more and ends
// before that goes up; her tablet takes her first upload, buys gold of its own and uploads. Whichever side Anna keeps
// then holds every pack that either side paid for, the one that both hold once.
void CloudSaveTest::BothPhonesBuyGoldAndAnnaIsAsked() {
    const auto buy = [this] {
        const int before = Gold();
        Engine::Get<Billing>().Script(Billing::Outcome::Approve);
        StoreItemSettings::Current().FindItem("Gold1")->TryToClaim();
        RunUntil("the purchase", [&] { return Gold() > before; });
        pack = Gold() - before;
        game->Run("wait 3");
    };
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("cheat SetGold 100");
    buy();
    UntilUploaded();
    game->Run("cheat SetGold 300");
    buy();
    game->Quit();
    SignInLike("tablet", "anna");
    LaunchOn("tablet");
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 100 + pack; });
    game->Run("cheat SetGold 500");
    buy();
    UntilUploaded();
    game->Quit();
    log.clear();
    LaunchOn("anna", 1);
    ExpectAsked(std::to_string(300 + pack), std::to_string(500 + pack));
}

TEST_F(CloudSaveTest, TakingTheCloudKeepsWhatThisPhoneWasPaidForOnce) {
    BothPhonesBuyGoldAndAnnaIsAsked();
    Choose("Remote");
    RunUntil("the reload", [this] { return Logged("Preload Restart Triggered") == 1 && Gold() == 500 + 2 * pack; });
    game->Run("wait 3");
    EXPECT_EQ(Gold(), 500 + 2 * pack) << "the tablet's save with Anna's second pack, her first one once";
    EXPECT_EQ(Logged("A purchase of a save let go of is granted"), 1);
    UntilUploaded();
    game->Quit();
    ExpectStartsWithoutAsking("anna", 500 + 2 * pack);
    EXPECT_EQ(CloudGold(), 500 + 2 * pack);
}

// The season pass keeps its medals in memory beside the save: taking the cloud's save starts it again from the cloud's,
// so that what goes on and goes up is the tablet's pass, not the one that Anna's phone let go of.
TEST_F(CloudSaveTest, TakingTheCloudPlaysOnWithItsSeasonPassAndNotThisPhones) {
    const auto medals = [] { return Systems::Get<SeasonPassSystem>()->Medals().Value(); };
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("cheat SetGold 100");
    UntilUploaded();
    game->Run("cheat AddSeasonPassMedals 5");
    game->Run("cheat SetGold 300");
    game->Quit();
    SignInLike("tablet", "anna");
    LaunchOn("tablet");
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 100; });
    game->Run("cheat AddSeasonPassMedals 12");
    game->Run("cheat SetGold 500");
    UntilUploaded();
    game->Quit();
    log.clear();
    LaunchOn("anna", 1);
    ExpectAsked("300", "500");
    Choose("Remote");
    RunUntil("the reload", [this] {
        return Logged("Preload Restart Triggered") == 1 && game->Run("state")["state"] == "READY" && Gold() == 500;
    });
    EXPECT_EQ(medals(), 12);
    UntilUploaded();
    EXPECT_EQ(Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::SeasonPassScore), 12);
    game->Quit();
    ExpectStartsWithoutAsking("tablet", 500);
    EXPECT_EQ(medals(), 12) << "the cloud's pass, as the tablet left it";
}

TEST_F(CloudSaveTest, KeepingThisPhoneKeepsWhatTheCloudsSaveWasPaidForOnce) {
    BothPhonesBuyGoldAndAnnaIsAsked();
    Choose("Local");
    RunUntil("the grant", [this] { return game->Run("state")["state"] == "READY" && Gold() == 300 + 2 * pack; });
    game->Run("wait 3");
    EXPECT_EQ(Gold(), 300 + 2 * pack) << "Anna's save with the tablet's pack, her first one once";
    UntilUploaded();
    // Killed: what reached the disk grants nothing again.
    Kill("anna");
    ExpectStartsWithoutAsking("anna", 300 + 2 * pack);
    EXPECT_EQ(CloudGold(), 300 + 2 * pack);
    // The tablet, which played its own side, is asked in turn, and taking the cloud's grants nothing twice.
    game->Quit();
    LaunchOn("tablet");
    ASSERT_TRUE(WindowOpen("SaveConflictWindow"));
    Choose("Remote");
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 300 + 2 * pack; });
    game->Run("wait 3");
    EXPECT_EQ(Gold(), 300 + 2 * pack);
}

// Anna's phone uploads, with that gold where given, else as a new game left it; then it buys gold and researches, and
// is killed once that save is on its disk but before its upload batch wrote the cloud's copy there. Her tablet takes
// her upload, plays on to 900 and uploads; then her phone starts again. Returns the gold that her phone bought up to.
int CloudSaveTest::AnnaBuysAndResearchesPastHerUploadAndIsKilled(std::optional<int> uploadedGold) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    if (uploadedGold) game->Run("cheat SetGold " + std::to_string(*uploadedGold));
    UntilUploaded();
    const int before = Gold();
    Engine::Get<Billing>().Script(Billing::Outcome::Approve);
    StoreItemSettings::Current().FindItem("Gold1")->TryToClaim();
    RunUntil("the purchase", [&] { return Gold() > before; });
    const int bought = Gold();
    game->Run("cheat SetResearch 7");
    const StoreWatch watch(Engine::Get<KeyValueStore>());
    game->Run("cheat SaveCurrentCompany");
    RunUntil("the save on the disk", [&] { return watch.AllOnDisk(); });
    const nlohmann::json copied = DeviceRecord("PlayerInventory");
    EXPECT_NE(nlohmann::json::parse(copied.get<std::string>())["HardCurrency"]["value"], bought)
        << "the purchase is in the game's own save alone";
    Kill("anna");

    SignInLike("tablet", "anna");
    LaunchOn("tablet");
    RunUntil("the reload", [&] { return game->Run("state")["state"] == "READY" && Gold() == before; });
    game->Run("cheat SetGold 900");
    UntilUploaded();
    game->Quit();
    log.clear();
    LaunchOn("anna", 1);
    return bought;
}

// The window shows of this phone the rank, research and gold that keeping it leaves, the purchase and the research
// that only its own save holds included; the player keeps it, and that is what the cloud then holds.
void CloudSaveTest::TheWindowShowsOfThePhoneWhatKeepingItLeaves(int bought) {
    ASSERT_TRUE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(Logged("Conflict auto resolve"), 0);
    game->Run("wait 1");
    const std::map<std::string, std::string> stats = ShownStats("Local");
    std::map<std::string, std::string> shown;
    for (const auto& [stat, name] : {std::pair{"rank", "Rank"}, {"research", "Research points"}, {"gold", "Gold"}})
        shown[stat] = stats.contains(name) ? stats.at(name) : "";
    EXPECT_EQ(shown["gold"], std::to_string(bought));
    EXPECT_EQ(shown["research"], "7");

    Choose("Local");
    RunUntil("the choice is carried out", [this] { return game->Run("state")["state"] == "READY"; });
    const Playtest::Answer kept = game->Run("state");
    for (const auto& [stat, value] : shown) EXPECT_EQ(value, kept[stat].dump()) << stat << " as shown is kept";
    UntilUploaded();
    EXPECT_EQ(CloudGold(), bought);
    Kill("anna");
    ExpectStartsWithoutAsking("anna", bought);
}

TEST_F(CloudSaveTest, TheWindowShowsOfThePhoneWhatItsOwnSaveHoldsPastTheCopy) {
    TheWindowShowsOfThePhoneWhatKeepingItLeaves(AnnaBuysAndResearchesPastHerUploadAndIsKilled(100));
}

// The copy on the phone is of a game as a new one starts it: what only its own save holds of the player's is still
// progress, and the cloud's save does not take its place without asking.
TEST_F(CloudSaveTest, APhoneWhoseOwnSaveAloneWasPlayedPastAnUntouchedCopyAsks) {
    TheWindowShowsOfThePhoneWhatKeepingItLeaves(AnnaBuysAndResearchesPastHerUploadAndIsKilled(std::nullopt));
}

// What was bought for good on one side only, a stage's permanent booster, goes on with the side kept as money does:
// Anna's phone uploads and plays on, her tablet takes that upload and plays on, and one of them boosts the first stage
// for good before its save is the last of it; then Anna's phone is asked.
void CloudSaveTest::BothPlayOnAndOneBoostsTheFirstStage(bool onAnnasPhone) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("cheat SetGold 100");
    UntilUploaded();
    game->Run("cheat SetGold 300");
    if (onAnnasPhone) BoostTheFirstStageForGood();
    game->Quit();
    SignInLike("tablet", "anna");
    LaunchOn("tablet");
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 100; });
    ASSERT_FALSE(FirstStageBoostedForGood());
    game->Run("cheat SetGold 500");
    if (!onAnnasPhone) BoostTheFirstStageForGood();
    UntilUploaded();
    game->Quit();
    log.clear();
    LaunchOn("anna", 1);
    ExpectAsked("300", "500");
}

TEST_F(CloudSaveTest, AStageBoostedOnlyInTheCloudsSaveStaysBoostedWhenThisPhonesIsKept) {
    BothPlayOnAndOneBoostsTheFirstStage(false);
    ASSERT_FALSE(FirstStageBoostedForGood());
    Choose("Local");
    RunUntil("the grant", [this] { return game->Run("state")["state"] == "READY" && FirstStageBoostedForGood(); });
    EXPECT_EQ(Gold(), 300);
    EXPECT_EQ(Logged("A purchase of a save let go of is granted"), 1);
    UntilUploaded();
    game->Quit();
    log.clear();
    LaunchOn("anna");
    game->Run("wait 3");
    EXPECT_TRUE(FirstStageBoostedForGood());
    EXPECT_EQ(Logged("A purchase of a save let go of is granted"), 0) << "granted once";
}

TEST_F(CloudSaveTest, AStageBoostedOnlyOnThisPhoneStaysBoostedWhenTheCloudsIsTaken) {
    BothPlayOnAndOneBoostsTheFirstStage(true);
    Choose("Remote");
    RunUntil("the reload", [this] {
        return Logged("Preload Restart Triggered") == 1 && game->Run("state")["state"] == "READY" && Gold() == 500;
    });
    RunUntil("the grant", [] { return FirstStageBoostedForGood(); });
    UntilUploaded();
    game->Quit();
    // The tablet's side lacks the booster: it is asked.
    LaunchOn("tablet");
    ASSERT_TRUE(WindowOpen("SaveConflictWindow"));
    Choose("Remote");
    RunUntil("the cloud's save with the phone's booster",
             [this] { return game->Run("state")["state"] == "READY" && FirstStageBoostedForGood(); });
    EXPECT_EQ(Gold(), 500);
}

TEST(SaveConflictWindowTest, PlayTimeReadsInWholeDaysHoursAndMinutesAndNeverBelowZero) {
    const std::pair<TimeSpan, std::string> cases[] = {
        {TimeSpan(1, 2, 3, 0), "1d 2h 3m"},
        {TimeSpan::FromHours(49), "2d 1h 0m"},
        {TimeSpan::FromSeconds(59), "0d 0h 0m"},
        // A save begun on the device's clock before the service's time was known.
        {TimeSpan::FromDays(-5.4), "0d 0h 0m"},
    };
    for (const auto& [span, text] : cases) EXPECT_EQ(SaveConflictWindow::FormatTimeSpan(span), text);
}

TEST_F(CloudSaveTest, APhoneWithProgressOfItsOwnThatTakesTheCloudKeepsItThroughASaveAndARelaunch) {
    TwoPhonesInConflict();
    Choose("Remote");
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 777; });
    EXPECT_EQ(Logged("Preload Restart Triggered"), 1);
    game->Run("cheat SaveCurrentCompany");
    game->Run("wait 2");
    game->Quit();
    LaunchOn("phone");
    EXPECT_EQ(Gold(), 777);
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
}

// Taking the cloud's save starts the game again, and the time is read anew: the service answers over HTTPS alone
// (it has no SNTP), a second later. No notice that the time could not be checked comes meanwhile.
TEST_F(CloudSaveTest, TakingTheCloudStartsAgainWithoutSayingTheTimeCouldNotBeChecked) {
    TwoPhonesInConflict();
    Choose("Remote");
    int noticed = 0;
    // In short steps, close to the service's own pace, so that the game's clock does not run past the answer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(Logged("Preload Restart Triggered") == 1 && game->Run("state")["state"] == "READY")) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "in vain: the reload";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        game->Wait(0.02);
        noticed += WindowOpen("GeneralInfoWindow");
    }
    game->Run("wait 3");
    EXPECT_EQ(noticed, 0) << "frames with a notice on the loading screen";
    EXPECT_FALSE(WindowOpen("GeneralInfoWindow"));
    EXPECT_EQ(Gold(), 777);
}

// A save put off while the window is up (a rank-up's show holds saving off, say) is of the side that the player lets go
// of: taking the cloud's starts the game once on it, and nothing asks again.
TEST_F(CloudSaveTest, TakingTheCloudWritesNoSavePutOffMeanwhileOverIt) {
    AnnaPlaysOnToTheConflictWindow();
    const Ref<GameFlowSystem> flow = Systems::Get<GameFlowSystem>();
    flow->SetIsSavingEnabled(false);
    game->Run("cheat SaveCurrentCompany");
    ASSERT_TRUE(flow->SaveOnEnable());
    TakesHeard takes;
    Choose("Remote");
    RunUntil("the reload",
             [this] { return Logged("Preload Restart Triggered") == 1 && game->Run("state")["state"] == "READY"; });
    EXPECT_EQ(takes.count, 1) << "the take that held is told once";
    game->Run("wait 3");
    EXPECT_FALSE(WindowOpen("SaveConflictWindow")) << "the player chose once";
    EXPECT_EQ(Gold(), 20);
    EXPECT_EQ(Logged("Preload Restart Triggered"), 1);
    game->Quit();
    ExpectStartsWithoutAsking("anna", 20);
}

// The other phone saves once more while the player waits out the warning of the cloud's side: its later save is that
// side played on. The one choice starts the game once, on that later save, and asks nothing more.
TEST_F(CloudSaveTest, TakingTheCloudWhileTheOtherPhoneSavesAgainStartsOnceOnItsLaterSave) {
    AnnaPlaysOnToTheConflictWindow();
    ChooseWhileTheOtherPhoneSaves("Remote", 25);
    RunUntil("the reload", [this] {
        return Logged("Preload Restart Triggered") > 0 &&
               (game->Run("state")["state"] == "READY" || WindowOpen("SaveConflictWindow"));
    });
    game->Run("wait 3");
    EXPECT_FALSE(WindowOpen("SaveConflictWindow")) << "the player chose once";
    EXPECT_EQ(Logged("Conflict detected"), 1);
    EXPECT_EQ(Logged("Preload Restart Triggered"), 1);
    EXPECT_EQ(Gold(), 25) << "the other phone's later save";
    UntilUploaded();
    EXPECT_EQ(CloudGold(), 25);
    game->Quit();
    ExpectStartsWithoutAsking("anna", 25);
}

// The other phone saves once more while the player waits out the warning of this phone's side: the service refuses
// the keep, and the player is asked again at once with that later save, not at this phone's next save. The window
// that comes back says why it is back.
TEST_F(CloudSaveTest, KeepingThisPhoneRefusedForTheOtherPhonesLaterSaveAsksAgainAtOnceWithIt) {
    AnnaPlaysOnToTheConflictWindow();
    const auto toldRefused = [this] {
        return game->Run("see").dump().find(Localize::Text("save_conflict_keep_refused")) != std::string::npos;
    };
    game->Run("wait 1");
    EXPECT_FALSE(toldRefused()) << "nothing was kept yet";
    ChooseWhileTheOtherPhoneSaves("Local", 25);
    RunUntil("the refusal", [this] { return Logged("Data Point update blocked by server.") > 0; });
    // Sooner than the save that follows the window's close, five seconds on.
    for (int tenth = 0; tenth < 40 && Logged("Conflict detected") < 2; ++tenth) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        game->Wait(0.1);
    }
    ASSERT_EQ(Logged("Conflict detected"), 2) << "asked again before any save of this phone";
    RunUntil("the window again", [this] { return WindowOpen("SaveConflictWindow"); }, 10);
    game->Run("wait 1");
    EXPECT_EQ(ShownStats("Local")["Gold"], "30");
    EXPECT_EQ(ShownStats("Remote")["Gold"], "25");
    EXPECT_TRUE(toldRefused());
    EXPECT_EQ(game->Run("state")["cloud"], "asking");
    EXPECT_EQ(game->Run("state")["errors"], 0);
    EXPECT_EQ(Logged("The cloud save cannot reach the service"), 0) << "it answered";
    Choose("Local");
    RunUntil("this phone's save in the cloud", [this] {
        game->Wait(1);
        return CloudGold() == 30;
    });
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(game->Run("state")["cloud"], "online");
    // The next conflict is a new one: the keep that went through left nothing to tell of.
    AnotherPhoneSaves(40);
    SavesWithGoldToTheWindow(45, "the next window");
    game->Run("wait 1");
    EXPECT_FALSE(toldRefused());
}

// The other phone saves while the player reads the warning, but nothing on screen: its marks alone, or its club again
// as it pauses. The choice stands without a second window, and goes up.
class CloudSaveKeptOverNothingNew : public CloudSaveTest, public testing::WithParamInterface<bool> {};

TEST_P(CloudSaveKeptOverNothingNew, GoesThroughWithoutAskingAgain) {
    AnnaPlaysOnToTheConflictWindow();
    ChooseWhileTheOtherPhoneSaves("Local", std::nullopt, GetParam() ? ClubEdit([](nlohmann::json&) {}) : ClubEdit());
    RunUntil("this phone's save in the cloud, or the window again", [this] {
        game->Wait(0.5);
        return WindowOpen("SaveConflictWindow") || CloudGold() == 30;
    });
    ASSERT_FALSE(WindowOpen("SaveConflictWindow")) << "asked again about what the player saw";
    EXPECT_EQ(Logged("Another device saved meanwhile"), 1) << "one refusal";
    EXPECT_EQ(Logged("Conflict detected"), 2);
    EXPECT_EQ(Logged("the cloud's later save shows nothing that the player did not see"), 1);
    game->Run("wait 3");
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(game->Run("state")["cloud"], "online");
    EXPECT_EQ(Gold(), 30);
}

INSTANTIATE_TEST_SUITE_P(TheOtherPhonesSave, CloudSaveKeptOverNothingNew, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ItsClubAgain" : "ItsMarksAlone";
                         });

// The club saves while the side kept goes up on a slow uplink: the save's read meets the other phone's save, which the
// upload is about to replace. Once it lands, the cloud holds what the player kept, and nothing asks about the save that
// is gone.
TEST_F(CloudSaveTest, ASaveReadWhileTheKeptSideIsStillOnItsWayAsksNothingOnceItLands) {
    OnASlowUplink();
    AnnaPlaysOnToTheConflictWindow();
    SlowUplinkWebRequest::HoldNextUpload();
    Choose("Local");
    RunUntil("the kept side on its way", [] { return SlowUplinkWebRequest::IsHolding(); });
    const Ref<Helvanta::Data::IDataService> data = Core::Data();
    data.As<Helvanta::Data::DataService>()->ChangeDataContainerConfiguration("PlayFabDataPoint",
                                                                             {.SaveBatchingDuration = 0});
    game->Run("cheat SetGold 35");
    game->Run("cheat SaveCurrentCompany");
    RunUntil("the save's read answered with the other phone's save", [this] {
        game->Wait(0.5);
        return Logged("detected conflict between cache and remote data") == 2;
    });
    EXPECT_EQ(CloudGold(), 20);
    SlowUplinkWebRequest::Release();
    RunUntil("the kept side in the cloud", [this] {
        game->Wait(0.5);
        return CloudGold() != 20;
    });
    game->Run("wait 3");
    EXPECT_FALSE(WindowOpen("SaveConflictWindow")) << "the cloud holds this phone's save";
    EXPECT_EQ(Logged("Conflict detected"), 1);
    RunUntil("the later save in the cloud", [this] {
        game->Wait(1);
        return CloudGold() == 35;
    });
    EXPECT_EQ(game->Run("state")["cloud"], "online");
    EXPECT_EQ(Gold(), 35);
}

// The club earns on behind the window, and gold may come in (a purchase finished late): this phone's side shows what
// is on the screen while the window is open, the HUD's own figures, and the cloud's stays as it was.
TEST_F(CloudSaveTest, ThisPhonesSideFollowsTheClubWhileTheWindowIsOpen) {
    AnnaPlaysOnToTheConflictWindow();
    game->Run("wait 1");
    const std::map<std::string, std::string> cloud = ShownStats("Remote");
    Cheats::Company().SoftCurrency.SetValue(BigValue(123456));
    game->Run("cheat SetGold 45");
    game->Run("wait 1");
    EXPECT_EQ(ShownStats("Local")["Cash"], BigValue(123456).ToString());
    EXPECT_EQ(ShownStats("Local")["Gold"], "45");
    EXPECT_EQ(ShownStats("Remote"), cloud);
    // The HUD beside it reads the same.
    const Ref<TopHudView> hud = Systems::Get<CanvasUISystem>()->GetWindowInstance<TopHudView>();
    ASSERT_TRUE(hud);
    const auto onTheHud = [&hud](const char* currency) {
        return hud->Node()
            .FindDescendant("Currencies")
            ->FindDescendant(currency)
            ->Find("Amount")
            ->GetComponent<Text>()
            ->GetText();
    };
    EXPECT_EQ(onTheHud("Cash"), ShownStats("Local")["Cash"]);
    EXPECT_EQ(onTheHud("Gold"), ShownStats("Local")["Gold"]);
}

// The side's cash follows the club, but when it was last played is its save's: a save held off (by the welcome back
// that waits for the player, say) leaves what keeping it would send minutes behind the screen.
TEST_F(CloudSaveTest, ThisPhonesSideIsLastPlayedWhenItsSaveWasMade) {
    AnnaPlaysOnToTheConflictWindow();
    game->Run("wait 1");
    EXPECT_EQ(ShownStats("Local")["Last played"], Localize::Text("save_conflict_just_now"));
    Systems::Get<GameFlowSystem>()->SetIsSavingEnabled(false);
    game->Run("wait 130");
    EXPECT_EQ(ShownStats("Local")["Last played"], Localize::Text("save_conflict_ago", {{"TIME", "2m"}}));
    EXPECT_TRUE(WindowOpen("SaveConflictWindow"));
}

// The other phone only wrote its marks over the save that this one uploaded, and this one uploads again in play (after
// a subscription's purchase, say) before its next save: the two show the same, so the club plays on without a restart
// or a window, and its save goes up.
TEST_F(CloudSaveTest, AnUploadInPlayMetByTheSameSaveWithOnlyTheOtherPhonesMarksPlaysOnWithoutARestart) {
    AnnasPhoneUploadsAndHerTabletSignsIn();
    LaunchOn("anna");
    game->Run("cheat SetGold 800");
    UntilUploaded();
    AnotherPhoneSaves();
    log.clear();
    const std::int64_t before = LastSave();
    Systems::Get<DataPointSystem>()->SaveDataPoint();
    RunUntil("the conflict decided", [this] {
        game->Wait(1);
        return Logged("Conflict auto resolve") > 0;
    });
    EXPECT_EQ(Logged("the same save on both sides"), 1);
    RunUntil("this phone's save in the cloud", [&] {
        game->Wait(1);
        return LastSave() > before + 1;
    });
    EXPECT_EQ(Logged("Preload Restart Triggered"), 0);
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(Gold(), 800);
    EXPECT_EQ(CloudGold(), 800);
}

// A launch that plays on from the phone's own quit save says so to the cloud at once, not with the upload batch a
// minute later: another phone that takes the quit save meanwhile would pay the time that this one plays as time away.
TEST_F(CloudSaveTest, ALaunchFromAQuitSaveSendsItsSaveThatItPlaysOnUpWithoutWaitingForTheBatch) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("tap UnlockButton");
    UntilUploaded();
    game->Quit();
    LaunchOn("anna");
    const double ready = Time::RealTime();
    const auto playsOn = [](const nlohmann::json& text) {
        if (!text.is_string()) return false;
        const nlohmann::json company = nlohmann::json::parse(text.get<std::string>(), nullptr, false);
        return company.is_object() && company.contains("_nextSaveBy");
    };
    RunUntil("the launch's save",
             [&] { return playsOn(Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::CompanyMain)); });
    const std::string launchSave = Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::CompanyMain);
    RunUntil("the launch's save in the cloud", [&] { return CloudRecord("CompanyMain") == launchSave; }, 120);
    const double inDoubt = Time::RealTime() - ready;
    std::cout << "from the launch's save to the cloud holding it: " << inDoubt << " s\n";
    EXPECT_LT(inDoubt, 5) << "the upload batch is " << Systems::Get<PlayFabDataPointSystem>()->SaveBatchPeriod()
                          << " s";
}

// Anna's phone starts again an hour after her other phone saved over its last upload: the question comes first, and
// the welcome back for her own hour away, which pays the club of this phone's side, waits for her choice.
TEST_F(CloudSaveTest, AStartThatMeetsAConflictAsksBeforeItsWelcomeBack) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("tap UnlockButton");
    game->Run("cheat AutomateAllActiveLines");
    UntilUploaded();
    AnotherPhoneSaves(20);
    game->Quit();
    LaunchOn("anna", 1);
    const auto welcomeBack = [this] {
        const Playtest::Answer windows = game->Run("state")["windows"];
        return std::any_of(windows.begin(), windows.end(), [](const nlohmann::json& name) {
            return name.get<std::string>().find("IdleCashWindow") != std::string::npos;
        });
    };
    RunUntil("the window", [this] { return WindowOpen("SaveConflictWindow"); });
    for (int look = 0; look < 20; ++look) {
        game->Run("wait 0.25");
        ASSERT_FALSE(welcomeBack()) << "the welcome back over the question";
    }
    ASSERT_GT(Logged("OfflineGain: "), 0) << "her hour away was worked out";
    // What she kept goes up as her screen shows it, though the welcome back holds saving off until she collects.
    game->Run("cheat SetGold 556");
    Choose("Local");
    RunUntil("the welcome back", welcomeBack, 20);
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    double played = 0;  // game seconds, the fixture's own step included
    RunUntil("her side as the screen shows it in the cloud", [&] {
        game->Wait(0.5);
        played += 0.6;
        return CloudGold() == 556;
    });
    EXPECT_LT(played, 10) << "it goes up at once, not with the next save a minute on";
    EXPECT_TRUE(welcomeBack()) << "still to be collected";
}

// A save of Anna's phone meets her other phone's later one, and a welcome back comes in the same moment, before the
// window (which opens after a save) is up. The welcome back waits for the save to be decided and comes once after it,
// where the save is decided by itself too. What she keeps is her club as the screen shows it, gold that she won while
// the welcome back held saving off included, with the welcome back still to be collected in it.
enum class Decided { ByTheKeep, ByItself };

class CloudSaveAConflictFoundAsAWelcomeBackComes : public CloudSaveTest, public testing::WithParamInterface<Decided> {};

TEST_P(CloudSaveAConflictFoundAsAWelcomeBackComes, TheWelcomeBackWaitsForTheSaveAndComesOnce) {
    const bool asks = GetParam() == Decided::ByTheKeep;
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("tap UnlockButton");
    game->Run("cheat AutomateAllActiveLines");
    UntilUploaded();
    // Gold of the other phone asks; its marks alone are the same save, which is kept by itself.
    if (asks) {
        AnotherPhoneSaves(20);
    } else {
        AnotherPhoneSaves();
    }
    log.clear();
    const auto welcomeBack = [] { return GameReport::IsWindowOpen("IdleCashWindow"); };
    const Subscription asFound = Core::Data()->DataConflict().Subscribe([](const auto&) {
        Systems::Get<AssemblySiteSystem>()->GrantUserOfflineGain(true, TimeSpan::FromSeconds(600));
    });
    // Decided by itself, the conflict stays open until this side's push is answered, and the push may be refused for a
    // later save that asks: the welcome back opens only once the conflict is closed.
    int openedUndecided = 0;
    const Subscription opening = EventsManager::AddListener<OpenDialogGameEvent>([&](const OpenDialogGameEvent& open) {
        if (open.OpenDialogVO.WindowName().find("IdleCashWindow") != std::string::npos &&
            Core::Data()->IsConflictOpen())
            ++openedUndecided;
    });
    // A save of the club as it earned since asks; an upload of the copy alone meets the same save.
    if (asks) {
        game->Run("cheat SaveCurrentCompany");
    } else {
        Systems::Get<DataPointSystem>()->SaveDataPoint();
    }
    RunUntil("the conflict found", [this] {
        game->Wait(0.1);
        return Logged("Conflict detected") > 0;
    });
    ASSERT_EQ(Logged("OfflineGain: "), 1);
    if (asks) {
        RunUntil("the window", [&] {
            game->Wait(0.1);
            return WindowOpen("SaveConflictWindow") || welcomeBack();
        });
        for (int look = 0; look < 8; ++look) {
            game->Run("wait 0.25");
            ASSERT_FALSE(welcomeBack()) << "the welcome back over the question";
        }
        game->Run("cheat SetGold 556");
        Choose("Local");
    }
    RunUntil("the welcome back", welcomeBack, 30);
    EXPECT_EQ(openedUndecided, 0) << "the welcome back before the save was decided";
    EXPECT_EQ(Logged(asks ? "Conflict auto resolve" : "the same save on both sides"), asks ? 0 : 1);
    if (asks) {
        RunUntil("the kept side in the cloud", [&] {
            game->Wait(0.5);
            return CloudGold() == 556;
        });
        const nlohmann::json company = nlohmann::json::parse(CloudRecord("CompanyMain").get<std::string>());
        ASSERT_TRUE(company.contains("_owedTime"));
        EXPECT_TRUE(std::ranges::any_of(company["_owedTime"], [](const nlohmann::json& owed) {
            return owed.value("away", false);
        })) << "the welcome back goes up to be collected, not paid";
    }
    const BigValue before = Cheats::Company().SoftCurrency.Value();
    const BigValue paid = Systems::Get<OfflineGainSystem>()->OfflineGainData().Value().TotalOfflineGain;
    TakeIdleCash();
    const BigValue after = Cheats::Company().SoftCurrency.Value();
    EXPECT_GE(after.mainValue, (before + paid).mainValue * 0.999);
    EXPECT_LT(after.mainValue, (before + paid * 2).mainValue * 0.999) << "paid once";
    game->Wait(3);
    EXPECT_FALSE(welcomeBack());
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(Logged("OfflineGain: "), 1);
    EXPECT_EQ(Logged("Preload Restart Triggered"), 0);
}

INSTANTIATE_TEST_SUITE_P(Decided, CloudSaveAConflictFoundAsAWelcomeBackComes,
                         testing::Values(Decided::ByTheKeep, Decided::ByItself),
                         [](const testing::TestParamInfo<Decided>& info) {
                             return info.param == Decided::ByTheKeep ? "ByTheKeep" : "ByItself";
                         });

// The other phone took this one's club and saved it again a moment later: its stages stand elsewhere in their rounds
// and the deliveries' shares differ, none of which any figure shows. That is the same save, which asks nothing; a coin
// more is not, nor takings waiting at a stage or a pile at the bar, which the club shows as amounts.
enum class LaterSave { ItsRunningStateAlone, ACoinMore, TakingsAtAStage, APileAtTheBar };

class CloudSaveTheSameClubElsewhereInItsRounds : public CloudSaveTest, public testing::WithParamInterface<LaterSave> {};

TEST_P(CloudSaveTheSameClubElsewhereInItsRounds, AsksOnlyWhereAFigureDiffers) {
    const LaterSave later = GetParam();
    const bool asks = later != LaterSave::ItsRunningStateAlone;
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("tap UnlockButton");
    UntilUploaded();
    log.clear();
    AnotherPhoneSaves(std::nullopt, [later](nlohmann::json& company) {
        const DateTime savedAt = DateTime::Parse(company["_lastSaveTime"].get<std::string>(), DateTime::Zone::Ignore);
        company["_lastSaveTime"] = (savedAt + TimeSpan::FromMinutes(10)).ToString();
        nlohmann::json& site = company["sites"][0];
        site["delivered"] = {{"bar", 0.5}, {"vault", 0.25}, {"earned", 0.25}};
        nlohmann::json& line = site["islands"][0]["lines"][0];
        line["Pr"] = nlohmann::json::array({0.75});
        line["Utp"] = 3;
        switch (later) {
            case LaterSave::ItsRunningStateAlone: break;
            case LaterSave::ACoinMore: company["SoftCurrency"] = company["SoftCurrency"].get<double>() + 1; break;
            case LaterSave::TakingsAtAStage: line["vault"] = 1e6; break;
            case LaterSave::APileAtTheBar: site["crane"]["cargo"] = 5e5; break;
        }
    });
    game->Run("cheat SaveCurrentCompany");
    RunUntil("the conflict decided or asked", [this] {
        game->Wait(0.5);
        return WindowOpen("SaveConflictWindow") || Logged("Conflict auto resolve") > 0;
    });
    EXPECT_EQ(WindowOpen("SaveConflictWindow"), asks);
    EXPECT_EQ(Logged("the same save on both sides"), asks ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(TheOtherPhonesSave, CloudSaveTheSameClubElsewhereInItsRounds,
                         testing::Values(LaterSave::ItsRunningStateAlone, LaterSave::ACoinMore,
                                         LaterSave::TakingsAtAStage, LaterSave::APileAtTheBar),
                         [](const testing::TestParamInfo<LaterSave>& info) {
                             switch (info.param) {
                                 case LaterSave::ItsRunningStateAlone: return "ItsRunningStateAlone";
                                 case LaterSave::ACoinMore: return "ACoinMore";
                                 case LaterSave::TakingsAtAStage: return "TakingsAtAStage";
                                 case LaterSave::APileAtTheBar: return "APileAtTheBar";
                             }
                             return "";
                         });

// Anna's tablet takes her phone's save a minute after it was made, and owes the phone that minute, which the phone may
// be playing. It was: the phone's later save is in the cloud first, and she keeps the tablet's side over it. On that
// side nobody played the minute, so the keep pays it at once, saying that the club went unplayed, and what goes up
// carries it only as the welcome back still to be collected: a kill of the tablet before the collection pays it at the
// next launch, once. Her phone, taking the tablet's side later, pays none of it.
class CloudSaveTheTabletKeptOverThePhonesLaterSave : public CloudSaveTest, public testing::WithParamInterface<bool> {};

TEST_P(CloudSaveTheTabletKeptOverThePhonesLaterSave, PaysTheMinuteOwedOnceOnTheKeptSide) {
    const bool killedBeforeCollecting = GetParam();
    AnnasClubEarnsOnItsOwnFromAnUploadOf777Gold();
    PickedUpLater(60);
    Kill("anna");
    SignInLike("tablet", "anna");
    LaunchOn("tablet");
    ASSERT_FALSE(WindowOpen("SaveConflictWindow"));
    ASSERT_EQ(Cheats::Company().OwedTime().size(), 1u);
    const OwedTimeAway owed = Cheats::Company().OwedTime()[0];
    EXPECT_GT(owed.span.TotalSeconds(), 50);

    AnotherPhoneSaves(
        888, [](nlohmann::json& company) { company["SoftCurrency"] = company["SoftCurrency"].get<double>() + 1000; });
    game->Run("cheat SetGold 55");
    game->Run("cheat SaveCurrentCompany");
    RunUntil("the phone's later save met", [this] {
        game->Wait(0.5);
        return WindowOpen("SaveConflictWindow");
    });
    log.clear();
    Choose("Local");
    const auto expectPaidOnce = [&](const char* when) {
        game->Run("until window IdleCashWindow");
        const OfflineGainContractData paid = Systems::Get<OfflineGainSystem>()->OfflineGainData().Value();
        EXPECT_NEAR(paid.TotalTimeOffline.TotalSeconds(), owed.span.TotalSeconds(), 5) << when;
        EXPECT_GE(paid.TotalOfflineGain.mainValue, owed.cash.mainValue * 0.999) << when;
        EXPECT_LT(paid.TotalOfflineGain.mainValue, owed.cash.mainValue * 1.5) << when << ": paid once";
        const std::string words = Localize::Text("idle_rank_unplayed");
        game->Run("wait 1");
        EXPECT_THAT(game->Run("see").dump(), HasSubstr(words.substr(words.find("$LVL") + 4))) << when;
    };
    expectPaidOnce("at the keep");
    EXPECT_EQ(Logged("owed time dropped"), 0);
    EXPECT_TRUE(Cheats::Company().OwedTime().empty());
    RunUntil(
        "the kept side in the cloud",
        [this] {
            game->Wait(1);
            return CloudGold() == 55;
        },
        120);
    if (killedBeforeCollecting) {
        Kill("tablet");
        log.clear();
        LaunchOn("tablet");
        ASSERT_FALSE(WindowOpen("SaveConflictWindow"));
        expectPaidOnce("after a kill before the collection");
        EXPECT_EQ(Logged("time away paid that the save carried uncollected"), 1);
    }
    UntilUploaded();
    const auto owesAnything = [](const nlohmann::json& text) {
        return text.is_string() && text.get<std::string>().find("_owedTime\":[{") != std::string::npos;
    };
    EXPECT_FALSE(owesAnything(CloudRecord("CompanyMain"))) << "collected, the minute leaves the save";

    ThePhoneOnTheTabletsSavePaysNoneOf(owed);
}

INSTANTIATE_TEST_SUITE_P(TheTablet, CloudSaveTheTabletKeptOverThePhonesLaterSave, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "KilledBeforeCollecting" : "Collecting";
                         });

// Anna's phone is killed as it plays on, and its save says so; her tablet takes that save a minute later and owes her
// phone that minute until the phone is due with its next save. The tablet's first upload lands long before then, and
// from then on the cloud would refuse what her phone sends, so its silence tells nothing; but the tablet's club never
// played that minute. The phone never comes back: the tablet's first upload after the phone was due pays the minute,
// once, in words that claim no more than that. Started again later on the tablet's save, her phone pays none of it.
TEST_F(CloudSaveTest, TimeOwedForAKilledPhoneIsPaidOnceOnTheTabletThatPlaysOnAndNotAgainOnThePhone) {
    AnnasClubEarnsOnItsOwnFromAnUploadOf777Gold();
    PickedUpLater(60);
    Kill("anna");
    SignInLike("tablet", "anna");
    LaunchOn("tablet");
    ASSERT_FALSE(WindowOpen("SaveConflictWindow"));
    const Ref<AssemblyCompany> club = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
    ASSERT_EQ(club->OwedTime().size(), 1u);
    const OwedTimeAway owed = club->OwedTime()[0];
    EXPECT_GT(owed.span.TotalSeconds(), 50);

    UntilUploaded();
    const Ref<TimeSystem> clock = Systems::Get<TimeSystem>();
    ASSERT_LT(clock->GetCurrentTime(), owed.dueBy) << "the tablet's first upload lands before the phone is due";
    EXPECT_EQ(Logged("Offline gain - owed time paid"), 0);
    RunUntil(
        "the phone overdue",
        [&] {
            game->Wait(5);
            return clock->GetCurrentTime() > owed.dueBy;
        },
        240);
    UntilUploaded();
    game->Run("until window IdleCashWindow");
    const OfflineGainContractData paid = Systems::Get<OfflineGainSystem>()->OfflineGainData().Value();
    EXPECT_NEAR(paid.TotalTimeOffline.TotalSeconds(), owed.span.TotalSeconds(), 1);
    EXPECT_NEAR(paid.TotalOfflineGain.mainValue, owed.cash.mainValue, owed.cash.mainValue * 1e-3);
    const std::string words = Localize::Text("idle_rank_unplayed");
    EXPECT_THAT(game->Run("see").dump(), HasSubstr(words.substr(words.find("$LVL") + 4)));
    UntilUploaded();
    game->Wait(2);
    EXPECT_EQ(Logged("Offline gain - owed time paid"), 1);
    EXPECT_TRUE(club->OwedTime().empty());

    ThePhoneOnTheTabletsSavePaysNoneOf(owed);
}

// Anna's phone, started again an hour after it quit, greets her with the welcome back, and she leaves it open. Its
// first save says at once that it plays on, and carries the cash still to be collected. Her tablet, taking that save
// a minute later, pays her hour away once, as the phone's save holds it, and owes the phone the minute since, which
// the phone plays: not the hour and the minute from the quit.
TEST_F(CloudSaveTest, ALaunchWhoseWelcomeBackStaysOpenSendsUpAtOnceThatItPlaysOnWithTheCashToBeCollected) {
    AnnasClubEarnsOnItsOwnFromAnUploadOf777Gold();
    game->Quit();
    LaunchOn("anna", 1);
    game->Run("until window IdleCashWindow");
    const OfflineGainContractData away = Systems::Get<OfflineGainSystem>()->OfflineGainData().Value();
    ASSERT_GT(away.TotalTimeOffline.TotalSeconds(), 3500);
    const auto playsOn = [](const nlohmann::json& text) {
        if (!text.is_string()) return false;
        const nlohmann::json company = nlohmann::json::parse(text.get<std::string>(), nullptr, false);
        return company.is_object() && company.contains("_nextSaveBy");
    };
    RunUntil("the launch's save in the cloud", [&] {
        game->Wait(0.5);
        const nlohmann::json launchSave = Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::CompanyMain);
        return playsOn(launchSave) && CloudRecord("CompanyMain") == launchSave;
    });
    EXPECT_TRUE(GameReport::IsWindowOpen("IdleCashWindow")) << "the cash is still to be collected";

    PickedUpLater(60);
    Kill("anna");
    SignInLike("tablet", "anna");
    LaunchOn("tablet");
    ASSERT_FALSE(WindowOpen("SaveConflictWindow"));
    game->Run("until window IdleCashWindow");
    const OfflineGainContractData paid = Systems::Get<OfflineGainSystem>()->OfflineGainData().Value();
    EXPECT_NEAR(paid.TotalTimeOffline.TotalSeconds(), away.TotalTimeOffline.TotalSeconds(), 1);
    EXPECT_NEAR(paid.TotalOfflineGain.mainValue, away.TotalOfflineGain.mainValue,
                away.TotalOfflineGain.mainValue * 1e-3);
    const std::string words = Localize::Text("idle_rank_unplayed");
    EXPECT_THAT(game->Run("see").dump(), HasSubstr(words.substr(words.find("$LVL") + 4)))
        << "the tablet's player was not away: the phone was";
    const std::vector<OwedTimeAway>& owed = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->OwedTime();
    ASSERT_EQ(owed.size(), 1u) << "the minute since the phone's launch, which the phone may be playing";
    EXPECT_GT(owed[0].span.TotalSeconds(), 50);
    EXPECT_LT(owed[0].span.TotalSeconds(), 120);
}

// The phone's save that is still on a worker when the player takes the cloud's side is the side dropped: neither the
// phone's copy nor the service keeps it, and the next save goes to both.
TEST_F(CloudSaveTest, TakingTheCloudDropsTheSaveStillOnAWorkerAndTheNextSaveReachesBoth) {
    TwoPhonesInConflict();
    const auto seen = ChooseWhileASaveIsOnItsWorker("Remote", "dropped");
    RunUntil("the reload", [this] {
        return Logged("Preload Restart Triggered") == 1 && game->Run("state")["state"] == "READY" && Gold() == 777;
    });
    game->Run("wait 2");
    OnItsWorkerAtTheChoice(*seen);
    EXPECT_EQ(seen->answers, 1) << "whoever asked for the save hears of it once, though the core went down under it";
    EXPECT_EQ(seen->saved, false) << "what it saved was of the side dropped";
    EXPECT_EQ(DeviceRecord("note"), nullptr);
    EXPECT_EQ(CloudRecord("note"), nullptr);
    EXPECT_EQ(CloudGold(), 777);

    SaveNote("after the choice");
    EXPECT_EQ(CloudRecord("note"), "after the choice");
    EXPECT_EQ(DeviceRecord("note"), "after the choice");
    game->Quit();
    ExpectStartsWithoutAsking("phone", 777);
}

// Keeping this phone's side keeps the save still on a worker: it lands on the phone, and goes up with the next one.
TEST_F(CloudSaveTest, KeepingThisPhoneKeepsTheSaveStillOnAWorkerAndTheNextSaveReachesBoth) {
    std::string own;
    TwoPhonesInConflict(&own);
    const auto seen = ChooseWhileASaveIsOnItsWorker("Local", "kept");
    RunUntil("the choice is carried out", [this] { return game->Run("state")["state"] == "READY"; });
    game->Run("wait 2");
    OnItsWorkerAtTheChoice(*seen);
    EXPECT_EQ(seen->answers, 1);
    EXPECT_EQ(seen->saved, true) << "whoever asked for the save hears of it";
    EXPECT_EQ(DeviceRecord("note"), "kept");
    EXPECT_EQ(Gold(), 55);

    SaveNote("after the choice");
    EXPECT_EQ(CloudRecord("note"), "after the choice");
    EXPECT_EQ(DeviceRecord("note"), "after the choice");
    EXPECT_EQ(CloudGold(), 55);
    EXPECT_EQ(Query("SELECT datapoint FROM datapoint_aliases"), std::vector{own});
    EXPECT_EQ(Logged("Preload Restart Triggered"), 0);
}

// Anna's second phone settles the conflict and quits once the start after it has written the phone's own marks into
// the player's document (its id among the devices that played it, its language); then Anna's first phone starts again.
void CloudSaveTest::SettleOnThePhoneThenStartAnna(const std::string& side, int kept) {
    TwoPhonesInConflict();
    const auto playersLastSave = [this] {
        const auto rows = Query("SELECT d.last_save FROM datapoints d JOIN datapoint_aliases a ON a.datapoint = d.id");
        return rows.size() == 1 ? std::stoll(rows[0]) : 0;
    };
    const std::int64_t chosenAt = playersLastSave();
    Choose(side);
    RunUntil("the choice is carried out", [&] { return game->Run("state")["state"] == "READY" && Gold() == kept; });
    RunUntil("the phone's marks", [&] {
        game->Wait(1);
        return playersLastSave() > chosenAt;
    });
    game->Quit();
    log.clear();
    LaunchOn("anna");
}

// Taking the cloud's side leaves both phones on one save, though the document differs by the second phone's marks:
// Anna's phone takes it without asking, and once.
TEST_F(CloudSaveTest, AfterTheOtherPhoneTookTheCloudsSideThePhoneStartsWithoutAsking) {
    SettleOnThePhoneThenStartAnna("Remote", 777);
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(Logged("Conflict auto resolve"), 1);
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY"; });
    EXPECT_EQ(Gold(), 777);
    EXPECT_EQ(Logged("Preload Restart Triggered"), 1);
    game->Quit();
    LaunchOn("anna");
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
}

// Her tablet took the phone's save and sent it up again with nothing but its marks, as a start does, while the phone
// plays on: the phone's next upload meets its own earlier club in the cloud, and keeps its own without asking.
TEST_F(CloudSaveTest, ThePhonesOwnEarlierClubSentUpAgainByAnotherPhoneIsKeptWithoutAsking) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("cheat SetGold 777");
    UntilUploaded();
    AnotherPhoneSaves();
    game->Run("cheat SetCash 5000");
    log.clear();
    game->Run("cheat SaveCurrentCompany");
    RunUntil("the conflict", [this] { return Logged("Conflict detected") > 0; });
    game->Wait(2);
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(Logged("Conflict auto resolve: local data, the cloud's club being this device's earlier save"), 1);
    const nlohmann::json company = CloudRecord("CompanyMain");
    ASSERT_TRUE(company.is_string());
    EXPECT_EQ(PartialCompanyJson::Parse(company.get<std::string>()).value().SoftCurrency, BigValue(5000));
}

// Another phone took Anna's upload and sent it up again, having played none of it: the same document, or with its
// marks, or its club saved there as it loaded. Anna played on meanwhile, her cash and her gold; her next save is
// refused for that later save and goes up at once, without a question and before any save of hers follows, and the
// log says where her progress went.
enum class SentBack { ItsDocumentAgain, ItsMarksAlone, ItsClubSavedThere };
class CloudSaveSentBackUnplayed : public CloudSaveTest, public testing::WithParamInterface<SentBack> {};

TEST_P(CloudSaveSentBackUnplayed, LetsTheRefusedSaveGoUpAtOnce) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("cheat SetGold 20");
    UntilUploaded();
    switch (GetParam()) {
        case SentBack::ItsDocumentAgain:
            Execute("UPDATE datapoints SET saves = saves + 1, last_save = last_save + 1 WHERE id = '" + CloudId() +
                    "'");
            break;
        case SentBack::ItsMarksAlone: AnotherPhoneSaves(); break;
        case SentBack::ItsClubSavedThere: AnotherPhoneSaves(std::nullopt, [](nlohmann::json&) {}); break;
    }
    log.clear();
    game->Run("cheat SetCash 5000");
    game->Run("cheat SetGold 31");
    game->Run("cheat SaveCurrentCompany");
    RunUntil("the refusal", [this] {
        game->Wait(0.5);
        return Logged("Data Point update blocked by server.") > 0;
    });
    RunUntil(
        "her save in the cloud",
        [this] {
            game->Wait(0.5);
            return CloudGold() == 31 || WindowOpen("SaveConflictWindow");
        },
        20);
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(PartialCompanyJson::Parse(CloudRecord("CompanyMain").get<std::string>()).value().SoftCurrency,
              BigValue(5000));
    EXPECT_EQ(Logged("The save that the cloud refused went up once its later save was read"), 1);
    game->Run("wait 3");
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(game->Run("state")["cloud"], "online");
    EXPECT_EQ(Logged("Data Point update blocked by server."), 1);
}

INSTANTIATE_TEST_SUITE_P(AnotherPhone, CloudSaveSentBackUnplayed,
                         testing::Values(SentBack::ItsDocumentAgain, SentBack::ItsMarksAlone,
                                         SentBack::ItsClubSavedThere),
                         [](const testing::TestParamInfo<SentBack>& info) {
                             switch (info.param) {
                                 case SentBack::ItsDocumentAgain: return "ItsDocumentAgain";
                                 case SentBack::ItsMarksAlone: return "ItsMarksAlone";
                                 case SentBack::ItsClubSavedThere: return "ItsClubSavedThere";
                             }
                             return "";
                         });

// The other phone's save was made while its welcome back waited to be collected, and carries it: a take pays it as the
// save loads. The window counts it in the cloud's cash, so that the cloud's side never shows less than a take gives.
TEST_F(CloudSaveTest, TheCloudsSideCountsTheWelcomeBackThatItsSaveCarries) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("cheat SetCash 4000");
    game->Run("cheat SetGold 10");
    UntilUploaded();
    AnotherPhoneSaves(25, CarryAWelcomeBack);
    SavesWithGoldToTheWindow(30);
    game->Run("wait 1");
    EXPECT_EQ(ShownStats("Remote")["Cash"], BigValue(8000).ToString());
    EXPECT_EQ(ShownStats("Local")["Cash"], BigValue(4000).ToString());
    Choose("Remote");
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 25; });
    TakeIdleCash();
    EXPECT_GE(Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->SoftCurrency.Value(), BigValue(8000));
}

// The other phone sent Anna's club back with nothing played on it but a welcome back carried uncollected: taking the
// cloud's side would pay her that cash, so it is no save that resolves by itself, whichever rule would have let it:
// her own upload met again, the club she last held alike with the cloud, or the side she let go of at a keep.
enum class CarriedOver { TheSameSave, TheSaveLastHeldAlike, TheSideLetGo };

class CloudSaveACarriedWelcomeBack : public CloudSaveTest, public testing::WithParamInterface<CarriedOver> {};

TEST_P(CloudSaveACarriedWelcomeBack, AsksWithItInTheCloudsCash) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("cheat SetCash 4000");
    game->Run("cheat SetGold 10");
    UntilUploaded();
    switch (GetParam()) {
        case CarriedOver::TheSameSave:
            AnotherPhoneSaves(std::nullopt, CarryAWelcomeBack);
            Systems::Get<DataPointSystem>()->SaveDataPoint();
            RunUntil(
                "the window",
                [this] {
                    game->Wait(0.5);
                    return WindowOpen("SaveConflictWindow");
                },
                20);
            break;
        case CarriedOver::TheSaveLastHeldAlike:
            AnotherPhoneSaves(std::nullopt, CarryAWelcomeBack);
            SavesWithGoldToTheWindow(30);
            break;
        case CarriedOver::TheSideLetGo:
            AnotherPhoneSaves(25);
            SavesWithGoldToTheWindow(30);
            log.clear();
            ChooseWhileTheOtherPhoneSaves("Local", std::nullopt, CarryAWelcomeBack);
            RunUntil(
                "the window again",
                [this] {
                    game->Wait(0.5);
                    return Logged("Conflict detected") > 0 && WindowOpen("SaveConflictWindow");
                },
                20);
            break;
    }
    game->Run("wait 1");
    EXPECT_EQ(Logged("Conflict auto resolve"), 0);
    EXPECT_EQ(ShownStats("Remote")["Cash"], BigValue(8000).ToString());
    EXPECT_EQ(ShownStats("Local")["Cash"], BigValue(4000).ToString());
}

INSTANTIATE_TEST_SUITE_P(ByAnotherPhone, CloudSaveACarriedWelcomeBack,
                         testing::Values(CarriedOver::TheSameSave, CarriedOver::TheSaveLastHeldAlike,
                                         CarriedOver::TheSideLetGo),
                         [](const testing::TestParamInfo<CarriedOver>& info) {
                             switch (info.param) {
                                 case CarriedOver::TheSameSave: return "TheSameSave";
                                 case CarriedOver::TheSaveLastHeldAlike: return "TheSaveLastHeldAlike";
                                 case CarriedOver::TheSideLetGo: return "TheSideLetGo";
                             }
                             return "";
                         });

// Anna's phone saved while her welcome back waited to be collected; the other phone took that save and saved it
// again with the welcome back still open. Its load read the time away back to the millisecond, and its save stamped
// the welcome back with its own time: the cash to be collected is the same on both sides, so it is the same save, and
// the club plays on without a window.
TEST_F(CloudSaveTest, TheSameWelcomeBackCarriedOnBothSidesIsTheSameSave) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("cheat SetCash 4000");
    game->Run("cheat SetGold 10");
    Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->HoldUncollected(
        OwedTimeAway{.span = TimeSpan(60 * TimeSpan::TicksPerSecond + 4321), .cash = BigValue(3000), .away = true});
    UntilUploaded();
    AnotherPhoneSaves(std::nullopt, [](nlohmann::json& company) {
        nlohmann::json& carried = company["_owedTime"].at(0);
        carried["seconds"] = TimeSpan::FromSeconds(carried["seconds"].get<double>()).TotalSeconds();
        const DateTime savedAt = DateTime::Parse(company["_lastSaveTime"].get<std::string>(), DateTime::Zone::Ignore);
        carried["dueBy"] = (savedAt + TimeSpan::FromSeconds(7)).ToString();
    });
    log.clear();
    Systems::Get<DataPointSystem>()->SaveDataPoint();
    RunUntil("the conflict decided", [this] {
        game->Wait(0.5);
        return Logged("Conflict auto resolve") > 0 || WindowOpen("SaveConflictWindow");
    });
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(Logged("the same save on both sides"), 1);
}

// Anna's phone, its club open and earning, uploads 777 gold and does `afterUpload` before it quits, whose save goes
// up only at its next start; her second phone, with a save of its own, signs in as her, takes her side, plays on to
// 900 and quits. Then Anna's phone starts again.
void CloudSaveTest::TakeAnnasSideOnThePhoneAndPlayOn(const std::function<void()>& afterUpload) {
    AnnasClubEarnsOnItsOwnFromAnUploadOf777Gold();
    afterUpload();
    game->Quit();
    LaunchOn("phone");
    game->Run("cheat SetGold 55");
    UntilUploaded();
    SignInLike("phone", "anna");
    LaunchOn("phone");
    ASSERT_TRUE(WindowOpen("SaveConflictWindow"));
    Choose("Remote");
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 777; });
    // A minute on: the phone's saves carry a later time of their own.
    game->Run("wait 60");
    game->Run("cheat SetGold 900");
    UntilUploaded();
    game->Quit();
    log.clear();
    LaunchOn("anna");
}

// Anna's phone did nothing since its upload but let its club earn on (and the analytics counted an ad): earning is
// playing, and the cash it made is on screen. She is asked, and sees the stages of both sides, before anything is
// taken; no reload comes first.
TEST_F(CloudSaveTest, APhoneWhoseClubOnlyEarnedSinceItsUploadAsksBeforeItReloads) {
    TakeAnnasSideOnThePhoneAndPlayOn([this] {
        game->Run("wait 70");
        Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::AdWatchedEventCounter, PrefsTypeEnum::Account, 3);
    });
    ExpectAsked("777", "900");
    EXPECT_EQ(Logged("Preload Restart Triggered"), 0);
    for (const char* side : {"Local", "Remote"})
        EXPECT_EQ(ShownStats(side)["Stage levels"], "1")
            << "the first stage, bought before the upload, on the " << side << " side";
    Choose("Remote");
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 900; });
    EXPECT_EQ(Logged("Preload Restart Triggered"), 1) << "one choice, one restart";
    game->Quit();
    ExpectStartsWithoutAsking("anna", 900);
}

// Anna's phone played after its upload: both sides moved on from one save, and the player decides.
TEST_F(CloudSaveTest, APhoneThatPlayedSinceItsUploadAsksWhenTheOtherPlayedOnToo) {
    TakeAnnasSideOnThePhoneAndPlayOn([this] { game->Run("cheat SetGold 778"); });
    ExpectAsked("778", "900");
}

// Anna's phone claimed a free chest, and its upload carried the timer. Then either, five hours on (a period is four),
// her next start refills the chest and pays the welcome back, and she quits before the next upload; or she claims
// the chest again.
void CloudSaveTest::AnnasFreeChestAfterItsUpload(bool claimedAgain) {
    TakeAnnasSideOnThePhoneAndPlayOn([&] {
        const auto chest = [] {
            return Systems::Get<RecurringFreeRewardSystem>()->GetRecurringReward(RecurringRewardType::FreeChest);
        };
        chest()->Claim();
        UntilUploaded();
        const int left = Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::NumFreeBoxes);
        if (claimedAgain) {
            chest()->Claim();
            ASSERT_EQ(Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::NumFreeBoxes), left - 1);
            return;
        }
        game->Quit();
        LaunchOn("anna", 5);
        TakeIdleCash();
        ASSERT_EQ(Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::NumFreeBoxes), left + 1);
    });
}

// Five hours of a club left to run paid a welcome back that is on screen, whether or not the chest was claimed again:
// the player decides.
TEST_F(CloudSaveTest, AFreeChestThatOnlyTheClockRefilledSinceTheUploadAsksAsTheClubEarnedOn) {
    AnnasFreeChestAfterItsUpload(false);
    ExpectAsked("777", "900");
}

TEST_F(CloudSaveTest, AFreeChestClaimedSinceTheUploadAsks) {
    AnnasFreeChestAfterItsUpload(true);
    ExpectAsked("777", "900");
}

// The season turns at midnight on New Year's Eve, and its pass starts over by the clock alone, as does the row of
// gifts for videos a day after it began. Anna's phone uploads 777 gold in the old season and is put down. It is picked
// up the next evening: its start turns the season and uploads, and its pass is saved afresh only after that upload, as
// she puts it down again; `ClaimingAMission`, she claims a mission first, which reaches the phone's disk alone;
// `Offline`, the phone cannot reach the service, and nothing of the new season goes up. Her tablet, first started
// then, takes her save, plays on to `tabletGold` where given, else only starts, and uploads. Then her phone is picked
// up again.
void CloudSaveTest::TheSeasonTurnsBetweenAnnasPhoneAndHerTablet(Pickup pickup, std::optional<int> tabletGold) {
    using namespace std::chrono;
    service->Clock().Set(sys_days(December / 31 / 2026) + hours(20));
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("cheat SetGold 777");
    UntilUploaded();
    ASSERT_EQ(Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::SeasonPassLastLaunchedSeason), 2);
    game->Quit();
    const sys_seconds evening = sys_days(January / 1 / 2027) + hours(21);
    service->Clock().Set(evening);
    if (pickup == Pickup::Offline) {
        awayPort = service->Port();
        service->Stop();
        options.now = static_cast<double>(evening.time_since_epoch().count());
    }
    LaunchOn("anna");
    TakeIdleCash();
    ASSERT_EQ(Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::SeasonPassLastLaunchedSeason), 3);
    if (pickup == Pickup::Offline) {
        game->Quit();
        options.now.reset();
        ServiceIsBack();
        service->Clock().Set(evening + minutes(5));
    } else if (pickup == Pickup::ClaimingAMission) {
        const ObjectivePtr mission = Systems::Get<SeasonPassSystem>()->CurrentObjectives()[0];
        mission->SetCompleted(true);
        mission->ClaimReward(std::nullopt);
        const StoreWatch watch(Engine::Get<KeyValueStore>());
        game->Run("cheat SaveCurrentCompany");
        RunUntil("the save on the disk", [&] { return watch.WrittenSince(); });
        ASSERT_GT(Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::SeasonPassScore), 0);
        Kill("anna");
    } else {
        game->Quit();
    }
    SignInLike("tablet", "anna");
    LaunchOn("tablet");
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 777; });
    UntilUploaded();
    if (tabletGold) {
        game->Run("cheat SetGold " + std::to_string(*tabletGold));
        UntilUploaded();
    }
    game->Quit();
    log.clear();
    LaunchOn("anna");
}

// The phone shows 777 gold, the tablet's save 900: taking it would change what the player sees, and she is asked,
// whether the phone only saw the season turn (online, or offline with nothing of the new season sent) or played in it.
void CloudSaveTest::ExpectTheTabletsGoldTakenOnlyByAChoice() {
    ExpectAsked("777", "900");
    Choose("Remote");
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 900; });
    EXPECT_EQ(Logged("Preload Restart Triggered"), 1);
}

TEST_F(CloudSaveTest, APhoneThatOnlySawTheSeasonTurnSinceItsUploadAsksBeforeTakingWhatTheOtherPlayed) {
    TheSeasonTurnsBetweenAnnasPhoneAndHerTablet(Pickup::Online, 900);
    ExpectTheTabletsGoldTakenOnlyByAChoice();
}

TEST_F(CloudSaveTest, APhoneThatSawTheSeasonTurnOfflineAsksBeforeTakingWhatTheOtherPlayed) {
    TheSeasonTurnsBetweenAnnasPhoneAndHerTablet(Pickup::Offline, 900);
    ExpectTheTabletsGoldTakenOnlyByAChoice();
}

TEST_F(CloudSaveTest, APhoneThatClaimedAMissionOfTheNewSeasonAsksWhenTheOtherPlayedInItToo) {
    TheSeasonTurnsBetweenAnnasPhoneAndHerTablet(Pickup::ClaimingAMission, 900);
    ASSERT_TRUE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(Logged("Conflict auto resolve"), 0);
}

// Neither played since the turn, but each drew the new season's missions of its own, which the player sees: the phone
// asks, and names what differs in the log.
TEST_F(CloudSaveTest, TwoPhonesThatOnlySawTheSeasonTurnAskForTheirNewSeasonsMissionsDiffer) {
    TheSeasonTurnsBetweenAnnasPhoneAndHerTablet(Pickup::Online, std::nullopt);
    ExpectAsked("777", "777");
    EXPECT_EQ(Logged("the two sides differ in [SeasonPassObjectives"), 1);
}

// Anna's tablet only took her save and wrote its marks; her phone played on since its upload. The cloud shows nothing
// that her phone did not hold when the two last agreed: the phone keeps its side without asking or restarting and sends
// it up, and the tablet, which shows the older save, asks in turn.
TEST_F(CloudSaveTest, APhoneThatPlayedOnWhereTheCloudOnlyGotTheOtherPhonesMarksKeepsItsOwnWithoutAsking) {
    AnnasPhoneUploadsAndHerTabletSignsIn(778);
    const std::int64_t before = LastSave();
    LaunchOn("tablet");
    RunUntil("the tablet's marks", [&] {
        game->Wait(1);
        return game->Run("state")["state"] == "READY" && LastSave() > before;
    });
    game->Quit();

    log.clear();
    LaunchOn("anna");
    RunUntil("the phone's side in the cloud", [this] {
        game->Wait(1);
        return CloudGold() == 778 || WindowOpen("SaveConflictWindow");
    });
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(Logged("the cloud's save showing nothing past the one that this device last held alike with it"), 1);
    EXPECT_EQ(Gold(), 778);
    EXPECT_EQ(Logged("Preload Restart Triggered"), 0);
    game->Quit();
    log.clear();
    LaunchOn("tablet");
    ExpectAsked("777", "778");
}

// The service lost Anna's last upload (its database was put back from an older copy): the cloud's document is her
// tablet's, older than the one that her phone last held alike with it, and taking it without asking would lose what
// she played on the phone since.
TEST_F(CloudSaveTest, ACloudSaveOlderThanThePhonesLastUploadAsks) {
    AnnasPhoneUploadsAndHerTabletSignsIn();
    LaunchOn("tablet");
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 777; });
    game->Run("cheat SetGold 888");
    UntilUploaded();
    const std::string id = CloudId();
    const std::string tablets = Query("SELECT contents FROM datapoints WHERE id = '" + id + "'").at(0);
    const std::int64_t tabletsStamp = LastSave();
    game->Quit();
    LaunchOn("anna");
    ASSERT_TRUE(WindowOpen("SaveConflictWindow"));
    Choose("Remote");
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 888; });
    game->Run("cheat SetGold 999");
    UntilUploaded();
    game->Quit();
    Execute("UPDATE datapoints SET contents = '" + std::regex_replace(tablets, std::regex("'"), "''") +
            "', last_save = " + std::to_string(tabletsStamp) + " WHERE id = '" + id + "'");
    // The tablet's save as the copy put back holds it, with a mark of the tablet's that Anna's phone never sent: her
    // phone sent the tablet's save up again as it took it, alike, and a document that it sent itself holds nothing new.
    AnotherPhoneSaves();

    log.clear();
    LaunchOn("anna");
    ExpectAsked("999", "888");
}

// A save of Anna's phone that reached its own store but not the cloud's copy on it before the game was ended: the
// friends' rewards that it claimed start over at zero there, and that is progress of its own.
TEST_F(CloudSaveTest, AKeyThatTheGamesOwnSaveDroppedToZeroCountsAsProgress) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::NumClaimedReferrals, PrefsTypeEnum::Account, 1);
    game->Run("cheat SetGold 777");
    UntilUploaded();
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::NumClaimedReferrals, PrefsTypeEnum::Account, 0);
    ASSERT_TRUE(Systems::Get<SaveSystem>()->SaveToPersistentLocation());
    // Ended at once, before the upload batch writes the cloud's copy on the phone.
    game.reset();
    SignInLike("tablet", "anna");
    LaunchOn("tablet");
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 777; });
    game->Run("cheat SetGold 900");
    UntilUploaded();
    game->Quit();

    log.clear();
    LaunchOn("anna");
    ExpectAsked("777", "900");
}

// Keeping its own leaves two saves: Anna's phone still asks.
TEST_F(CloudSaveTest, AfterTheOtherPhoneKeptItsOwnSideThePhoneAsks) {
    SettleOnThePhoneThenStartAnna("Local", 55);
    EXPECT_TRUE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(Logged("Conflict auto resolve"), 0);
}

// Her alias left her phone's document for the other phone's; her phone still proves her for its own, so she may take
// either side.
void CloudSaveTest::AnnaTakesASideAfterThePhoneKeptItsOwn(const std::string& side, int kept) {
    SettleOnThePhoneThenStartAnna("Local", 55);
    ASSERT_TRUE(WindowOpen("SaveConflictWindow"));
    const std::vector<std::string> phones = Query("SELECT datapoint FROM datapoint_aliases");
    Choose(side);
    RunUntil("the choice is carried out", [&] { return game->Run("state")["state"] == "READY" && Gold() == kept; });
    EXPECT_EQ(Logged("Authorization failed"), 0);
    if (side == "Local")
        EXPECT_NE(Query("SELECT datapoint FROM datapoint_aliases"), phones) << "moved back onto her phone's";
    else
        EXPECT_EQ(Query("SELECT datapoint FROM datapoint_aliases"), phones);
}

TEST_F(CloudSaveTest, AfterTheOtherPhoneKeptItsOwnSideThePhoneMayKeepItsOwn) {
    AnnaTakesASideAfterThePhoneKeptItsOwn("Local", 777);
}

TEST_F(CloudSaveTest, AfterTheOtherPhoneKeptItsOwnSideThePhoneMayTakeTheOthers) {
    AnnaTakesASideAfterThePhoneKeptItsOwn("Remote", 55);
}

// A profile switch restarts the core while an upload of the first profile's save is on its way: the service keeps
// each profile's save in that profile's own document, and whoever asked for the first one's hears of it once.
TEST_F(CloudSaveTest, AProfileSwitchWithAnUploadUnderWayWritesNothingUnderTheOtherProfile) {
    constexpr const char* Container = "PlayFabDataPoint";
    ShipTwoProfiles();
    LaunchOn("anna");
    UntilUploaded();
    const std::string first = CloudId();
    Core::Data().As<Helvanta::Data::DataService>()->ChangeDataContainerConfiguration(Container,
                                                                                     {.SaveBatchingDuration = 0});
    Core::Data()->GetProperty<std::string>("note", "", Container)->SetValue("first's");
    int answers = 0;
    bool switching = false;
    bool answeredBeforeTheSwitch = false;
    const Subscription watching = EngineLog::Listen([&](LogLevel, std::string_view line) {
        if (switching || line.find("Sending request 'UpdateDatapoint'") == std::string_view::npos) return;
        switching = true;
        Engine::Post([&] {
            answeredBeforeTheSwitch = answers > 0;
            Core::Data()->SwitchProfile("Second");
        });
    });
    Core::Data()->Save(Container, [&](const std::string&, const Helvanta::Data::DataResult&) { ++answers; });
    RunUntil("the switch", [&] {
        return switching && Core::IsInitialized() && Core::Data() && Core::Data()->CurrentProfileKey() == "Second";
    });
    EXPECT_FALSE(answeredBeforeTheSwitch) << "the upload was under way when the core went down";

    // The game starts the cloud container at a stage of its start; the switch alone does not.
    std::optional<bool> started;
    Core::Data()->InitializeDataContainer(
        Container, [&](const Helvanta::Data::DataResult& result) { started = result->IsSuccess(); });
    RunUntil("the second profile's cloud save", [&] { return started.has_value(); });
    ASSERT_TRUE(*started);
    const std::string second = CloudId();
    EXPECT_NE(second, first);
    EXPECT_EQ(CloudRecord(second, "note"), nullptr) << "nothing of the first profile's save is in the second's";
    Core::Data()->GetProperty<std::string>("note", "", Container)->SetValue("second's");
    std::optional<bool> saved;
    Core::Data()->SaveImmediately(
        Container, [&](const std::string&, const Helvanta::Data::DataResult& result) { saved = result->IsSuccess(); });
    RunUntil("the second profile's upload", [&] { return saved.has_value(); });
    EXPECT_TRUE(*saved);

    EXPECT_EQ(answers, 1);
    EXPECT_NE(CloudRecord(first, "note"), "second's");
    EXPECT_EQ(CloudRecord(second, "note"), "second's");
    EXPECT_EQ(Count("datapoints"), 2);
}

TEST_F(CloudSaveTest, ADamagedCopyOnThePhoneIsKeptAsideAndTheCloudsIsTaken) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("cheat SetGold 777");
    UntilUploaded();
    game->Quit();
    DamageTheCopyOn("anna");
    log.clear();
    ExpectStartsWithoutAsking("anna", 777);
    EXPECT_EQ(Logged("its copy of 'chunk_1_0' on the device is damaged"), 1);
    PlaysOnToTheCloud(778);
}

// The copy's index of keys is damaged: it lists none of the copy's entries, and no document could carry its keys,
// so that the next start's push of the phone's changes would fail, and every one after it. The server's copy takes
// the copy's place, and the phone's own save goes up from it, this start and the next.
TEST_F(CloudSaveTest, ADamagedKeyIndexOfTheCopyIsKeptAsideAndTheCloudsIsTaken) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("cheat SetGold 777");
    UntilUploaded();
    game->Quit();
    DamageTheCopyOn("anna", "dict_formatter_meta_1");
    log.clear();
    ExpectStartsWithoutAsking("anna", 777);
    EXPECT_EQ(Logged("its key index 'dict_formatter_meta_1' on the device is damaged"), 1);
    PlaysOnToTheCloud(778);
    game->Run("cheat SetGold 800");
    game->Quit();
    ExpectStartsWithoutAsking("anna", 800);
    EXPECT_EQ(Logged("could not be written out"), 0);
    RunUntil("the push", [this] { return CloudGold() == 800; });
}

// Where the cloud's document took the place of a damaged copy, the side that moved on since the phone last held a
// save alike with the cloud wins, whatever the clocks stamped: Anna's phone started days ahead, her tablet on time.
TEST_F(CloudSaveTest, ADamagedCopyGivesWayToTheOtherPhonesProgressThoughItsClockRanAhead) {
    const ServiceClock::Time now = service->Clock().Now();
    service->Clock().Set(now + std::chrono::hours(72));
    AnnasPhoneUploadsAndHerTabletSignsIn();
    service->Clock().Set(now);
    TabletPlaysOnAndThePhonesCopyIsDamaged(0);

    log.clear();
    ExpectStartsWithoutAsking("anna", 900);
    EXPECT_EQ(Logged("its own save moved on in [] and the cloud in ["), 1);
    PlaysOnToTheCloud(901);
}

// The same phone whose clock ran ahead at its upload, and behind at the save after it: that save is its own progress.
TEST_F(CloudSaveTest, ADamagedCopyKeepsWhatThePhonePlayedSinceItsUploadThoughItsClockWentBack) {
    AnnaUploadsOnAClockDaysAheadAndStartsAgainOnTime();
    game->Run("cheat SetGold 400");
    game->Quit();
    DamageTheCopyOn("anna");

    log.clear();
    ExpectStartsWithoutAsking("anna", 400);
    UntilUploaded();
    EXPECT_EQ(CloudGold(), 400);
}

// Both phones played on from Anna's upload of 777: her phone to 778, ended before that went up, and her tablet to 900.
// Then the phone's copy of the cloud save is damaged, and only the player can tell which save to keep.
void CloudSaveTest::BothPlayOnAndThePhonesCopyIsDamaged() {
    AnnasPhoneUploadsAndHerTabletSignsIn(778);
    TabletPlaysOnAndThePhonesCopyIsDamaged(1);
    log.clear();
    LaunchOn("anna");
    ExpectAsked("778", "900");
}

TEST_F(CloudSaveTest, ADamagedCopyWhereBothPhonesPlayedOnAsksAndKeepingThePhonesSendsItUp) {
    BothPlayOnAndThePhonesCopyIsDamaged();
    // A phone killed while it asks asks again.
    Kill("anna");
    LaunchOn("anna");
    ExpectAsked("778", "900");
    Choose("Local");
    RunUntil("the game is ready", [this] { return game->Run("state")["state"] == "READY" && Gold() == 778; });
    UntilUploaded();
    EXPECT_EQ(CloudGold(), 778);
    game->Quit();
    ExpectStartsWithoutAsking("anna", 778);
}

TEST_F(CloudSaveTest, ADamagedCopyWhereBothPhonesPlayedOnAsksAndTakingTheCloudsPlaysIt) {
    BothPlayOnAndThePhonesCopyIsDamaged();
    Choose("Remote");
    RunUntil("the game is ready", [this] { return game->Run("state")["state"] == "READY" && Gold() == 900; });
    game->Quit();
    ExpectStartsWithoutAsking("anna", 900);
    EXPECT_EQ(CloudGold(), 900);
}

// Anna's phone did nothing after its upload but let its club earn, and its copy of the cloud save is then damaged while
// her tablet plays on. The cash is all that tells the phone's save from the one it last matched; earning is playing, so
// the start asks rather than take the tablet's save over it, and keeping the phone's keeps what its club earned.
TEST_F(CloudSaveTest, ADamagedCopyWhoseClubOnlyEarnedSinceItsUploadAsks) {
    AnnasClubEarnsOnItsOwnFromAnUploadOf777Gold();
    const std::string uploaded = Cheats::Company().SoftCurrency.Value().ToString();
    game->Run("wait 70");
    const BigValue earned = Cheats::Company().SoftCurrency.Value();
    ASSERT_NE(earned.ToString(), uploaded) << "the club earned since the upload";
    game->Quit();
    SignInLike("tablet", "anna");
    TabletPlaysOnAndThePhonesCopyIsDamaged(1);

    log.clear();
    LaunchOn("anna");
    ExpectAsked("777", "900");
    EXPECT_EQ(Logged("its own save moved on in []"), 0);
    Choose("Local");
    RunUntil("the game is ready", [this] { return game->Run("state")["state"] == "READY" && Gold() == 777; });
    EXPECT_GE(Cheats::Company().SoftCurrency.Value(), earned) << "what the club earned after the upload is kept";
}

// A start killed before what it decided there reached the disk leaves the cloud's document as the copy: the next one
// must still know that it is not this phone's own, and decide as that one would have.
TEST_F(CloudSaveTest, AStartKilledAfterTheCloudsTookThePlaceOfADamagedCopyDecidesAsItWouldHave) {
    AnnasPhoneUploadsAndHerTabletSignsIn();
    TabletPlaysOnAndThePhonesCopyIsDamaged(1);
    // Killed as the start compares the two saves, which takes the cloud's: only the tablet played since.
    StartAnnaKilledAtTheSaveCheck();

    ExpectStartsWithoutAsking("anna", 900);
    game->Run("wait 70");
    EXPECT_EQ(CloudGold(), 900) << "the tablet's save stays";
    PlaysOnToTheCloud(901);
}

// The same start killed, and the tablet saving again before the next one: the copy on the phone is still the cloud's
// older document, no save of this phone, and the next start decides as the damaged copy's rule does.
void CloudSaveTest::TabletSavesAgainAfterAStartOnADamagedCopyWasKilled(int annaPlayedOn) {
    AnnasPhoneUploadsAndHerTabletSignsIn(annaPlayedOn);
    TabletPlaysOnAndThePhonesCopyIsDamaged(1);
    StartAnnaKilledAtTheSaveCheck();
    LaunchOn("tablet");
    game->Run("cheat SetGold 950");
    UntilUploaded();
    game->Quit();
    log.clear();
}

TEST_F(CloudSaveTest, AStartKilledOnADamagedCopyTakesTheTabletsLaterSaveWhereThePhoneMovedOnInNothing) {
    TabletSavesAgainAfterAStartOnADamagedCopyWasKilled(0);
    ExpectStartsWithoutAsking("anna", 950);
    EXPECT_EQ(Logged("Conflict detected"), 0) << "the copy is no save of this phone's to set against the cloud's";
}

TEST_F(CloudSaveTest, AStartKilledOnADamagedCopyOffersThePhonesOwnSaveAgainstTheTabletsLatest) {
    TabletSavesAgainAfterAStartOnADamagedCopyWasKilled(778);
    LaunchOn("anna");
    ExpectAsked("778", "950");
    EXPECT_THAT(game->Run("see").dump(), Not(HasSubstr("\"900\""))) << "the cloud's older document is no side";
    Choose("Local");
    RunUntil("the game is ready", [this] { return game->Run("state")["state"] == "READY" && Gold() == 778; });
    UntilUploaded();
    EXPECT_EQ(CloudGold(), 778);
}

TEST_F(CloudSaveTest, ASaveThatTheServiceRefusesIsReportedAsFailed) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("cheat SetGold 10");
    UntilUploaded();
    const auto save = [this] {
        std::optional<bool> saved;
        Core::Data()->SaveImmediately(
            "PlayFabDataPoint",
            [&saved](const std::string&, const Helvanta::Data::DataResult& result) { saved = result->IsSuccess(); });
        RunUntil("the answer", [&saved] { return saved.has_value(); });
        return saved.value_or(true);
    };
    EXPECT_TRUE(save());
    // Another of Anna's devices saved since this one last read.
    Execute("UPDATE datapoints SET saves = saves + 1, last_save = last_save + 1");
    log.clear();
    EXPECT_FALSE(save());
    EXPECT_EQ(Logged("Data Point update blocked by server."), 1);
}

// With the service away the player hears it once, at the first upload that misses it: the retries say nothing, and
// neither does the upload that gets through once the service is back. The next time it goes away is told again.
TEST_F(CloudSaveTest, AServiceOutOfReachIsToldOnceAtTheFirstUploadThatMissesItAndNotWhenItIsBack) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    PlaysOnToTheCloud(10);
    const int port = service->Port();
    const auto told = [this] { return Logged("the player hears that the progress stays on this device"); };
    const auto noticeShown = [this] {
        return game->Run("see").dump().find(Localize::Text("cloud_save_unreachable")) != std::string::npos;
    };
    const auto saveUntilTold = [&] {
        game->Run("cheat SaveCurrentCompany");
        RunUntil(
            "the notice",
            [&] {
                game->Wait(1);
                return noticeShown();
            },
            120);
    };
    service->Stop();
    log.clear();
    game->Run("cheat SetGold 20");
    saveUntilTold();
    for (const int gold : {30, 40, 50}) {
        game->Run("cheat SetGold " + std::to_string(gold));
        game->Run("cheat SaveCurrentCompany");
        game->Run("wait 70");
    }
    EXPECT_GE(Logged("GoOnline"), 3) << "each save tried the service again";
    EXPECT_EQ(told(), 1);

    StartTheServiceAgainOn(port);
    UntilUploaded();
    EXPECT_EQ(CloudGold(), 50);
    game->Run("wait 1");
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(told(), 1);

    service->Stop();
    game->Run("cheat SetGold 60");
    saveUntilTold();
    EXPECT_EQ(told(), 2);
}

// Played offline by choice, the game's uploads have nowhere to go, and the player, who knows, hears nothing of it.
TEST_F(CloudSaveTest, AGamePlayedOfflineIsNotToldThatTheCloudIsOutOfReach) {
    options.service = {"--offline"};
    LaunchOn("anna");
    for (const int gold : {10, 20}) {
        game->Run("cheat SetGold " + std::to_string(gold));
        game->Run("cheat SaveCurrentCompany");
        game->Run("wait 70");
    }
    EXPECT_GT(Logged("GoOnline"), 0) << "the saves tried to go up";
    EXPECT_EQ(Logged("the player hears that the progress stays on this device"), 0);
}

// Taking the cloud's save fails where the phone's disk has no room for it: the player hears so, and plays on with the
// phone's own progress, which its saves and a relaunch keep; the cloud's is offered again at the next save that meets
// it.
TEST_F(CloudSaveTest, ATakeOfTheCloudsThatCannotBeWrittenSaysSoAndThePhonePlaysOnWithItsOwnAndIsAskedAgain) {
    AnnaPlaysOnToTheConflictWindow();
    game->Run("wait 1");
    game->Run("tap Remote/Choose");
    game->Run("until window SaveConflictWarningWindow");
    game->Run("wait 11");
    // The phone's copy of the cloud save, its key index and the document last agreed with the cloud.
    const auto copy = [] {
        const KeyValueStore& store = Engine::Get<KeyValueStore>();
        std::map<std::string, KeyValueStore::Value> entries;
        for (const std::string& key : store.Keys())
            if (key.find("chunk_") != std::string::npos || key.find("agreed") != std::string::npos ||
                key.find("dict_formatter_meta") != std::string::npos)
                entries.emplace(key, *store.Find(key));
        return entries;
    };
    const auto beforeTake = copy();
    ASSERT_FALSE(beforeTake.empty());
    {
        // No room on the disk for anything, the workers' writes included.
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        const rlimit none{0, original.rlim_max};
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &none);
        game->Run("tap Ok");
        RunUntil("the take", [this] { return Logged("Failed to override cache with Data Point response data") > 0; });
        setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, handler);
    }
    ASSERT_GT(Logged("Failed to override cache with Data Point response data"), 0);
    // Nothing of the cloud's is left in it to go to the disk with the next save, nor to be sent as this phone's side.
    EXPECT_TRUE(copy() == beforeTake);
    RunUntil("the notice",
             [this] { return game->Run("see").dump().find(Localize::Text("cloud_take_failed")) != std::string::npos; });
    EXPECT_EQ(Logged("Preload Restart Triggered"), 0);
    EXPECT_EQ(Gold(), 30);
    // The club is left, as a rank-up leaves it, and saved on the way out as ever.
    game->Run("cheat SetGold 66");
    game->Run("cheat ReloadGameplay");
    game->Run("wait 1");
    game->Run("until ready");
    EXPECT_EQ(Gold(), 66);
    game->Run("wait 2");
    game->Quit();
    LaunchOn("anna");
    ASSERT_TRUE(WindowOpen("SaveConflictWindow")) << "asked again";
    game->Run("wait 1");
    EXPECT_EQ(ShownStats("Local")["Gold"], "66");
    EXPECT_EQ(ShownStats("Remote")["Gold"], "20");
    EXPECT_EQ(Gold(), 66);
}

// Anna's phone takes the cloud's side as its disk fills up.
class CloudSaveOnAFullDisk : public CloudSaveTest {
protected:
    // How much room is left as the take goes to the disk: none, or room for its first write and no more.
    enum class Room { None, ForOneWrite };
    // The game's own save as the take's first write held it, the cloud's, and whether that write reached the disk.
    struct FirstWrite {
        std::map<std::string, KeyValueStore::Value> ownSave;
        std::optional<bool> landed;
    };
    // Confirms the cloud's side and runs until the take held or failed. The disk has room again on the return, and
    // nothing more has been written since.
    FirstWrite TakeTheCloudsAsTheDiskFillsUp(Room room) {
        game->Run("wait 1");
        game->Run("tap Remote/Choose");
        game->Run("until window SaveConflictWarningWindow");
        game->Run("wait 11");
        FirstWrite first;
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        const rlimit none{0, original.rlim_max};
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        KeyValueStore& store = Engine::Get<KeyValueStore>();
        const std::string inventory = Systems::Get<SaveSystem>()->GetFullKey(PrefsKeysEnum::PlayerInventory);
        const auto holdsTheCloudsGold = [&] {
            const nlohmann::json read = nlohmann::json::parse(store.GetString(inventory), nullptr, false);
            return read.is_object() && read["HardCurrency"]["value"] == 20;
        };
        const Subscription writing = store.Writing.Subscribe([&] {
            if (first.ownSave.empty() && holdsTheCloudsGold()) first.ownSave = OwnSave();
        });
        const Subscription written = store.Written.Subscribe([&](bool landed) {
            if (first.ownSave.empty() || first.landed) return;
            first.landed = landed;
            setrlimit(RLIMIT_FSIZE, &none);
        });
        if (room == Room::None) setrlimit(RLIMIT_FSIZE, &none);
        game->Run("tap Ok");
        RunUntil("the take", [this] {
            return Logged("Failed to override cache with Data Point response data") > 0 ||
                   Logged("Preload Restart Triggered") > 0;
        });
        setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, handler);
        return first;
    }
};

// A take of the cloud's save that the disk cannot hold leaves nothing of the cloud's on the phone, and nothing hears
// that it was taken. With room again, the next save asks again; keeping this phone there sends up its side, every
// record of it, in place of the cloud's, and a kill after it starts on the phone's own save.
TEST_F(CloudSaveOnAFullDisk, AFailedTakeLeavesNothingOfTheCloudsAndKeepingThisPhoneNextSendsUpAllOfItsSide) {
    AnnaPlaysOnToTheConflictWindow();
    const std::map<std::string, KeyValueStore::Value> own = OwnSave();
    const std::map<std::string, nlohmann::json> phones = DeviceRecords(), clouds = CloudRecords();
    TakesHeard takes;
    const FirstWrite first = TakeTheCloudsAsTheDiskFillsUp(Room::None);
    ASSERT_GT(Logged("Failed to override cache with Data Point response data"), 0);
    ASSERT_FALSE(first.ownSave.empty()) << "the take wrote the cloud's values into the game's own save";
    EXPECT_EQ(first.landed, false);
    EXPECT_EQ(takes.count, 0) << "nobody heard that the cloud's side was taken";
    RunUntil("the notice",
             [this] { return game->Run("see").dump().find(Localize::Text("cloud_take_failed")) != std::string::npos; });
    EXPECT_EQ(Gold(), 30);

    // Room again: the next save lands, and meets the cloud's.
    StoreWatch watch(Engine::Get<KeyValueStore>());
    game->Run("cheat SaveCurrentCompany");
    RunUntil(
        "asked again",
        [&] {
            game->Wait(1);
            return watch.WrittenSince() && WindowOpen("SaveConflictWindow");
        },
        120);
    game->Run("wait 1");
    EXPECT_EQ(ShownStats("Local")["Gold"], "30");
    EXPECT_EQ(ShownStats("Remote")["Gold"], "20");
    Choose("Local");
    RunUntil("this phone's side in the cloud", [this] {
        game->Wait(1);
        return CloudGold() == 30;
    });
    const std::map<std::string, nlohmann::json> kept = CloudRecords();
    const auto at = [](const std::map<std::string, nlohmann::json>& records, const std::string& key) {
        const auto found = records.find(key);
        return found == records.end() ? nlohmann::json() : found->second;
    };
    std::set<std::string> keys;
    for (const auto& side : {phones, clouds})
        for (const auto& [key, value] : side) keys.insert(key);
    for (const std::string& key : keys) {
        if (at(phones, key) == at(clouds, key)) continue;
        EXPECT_NE(at(kept, key), at(clouds, key)) << key << " is still the cloud's";
        if (phones.contains(key)) EXPECT_TRUE(kept.contains(key)) << key << " of this phone's side is lost";
    }

    // Killed, the phone starts on its own save, with nothing of the cloud's in it.
    Kill("anna");
    LaunchOn("anna");
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(Gold(), 30);
    const std::map<std::string, KeyValueStore::Value> loaded = OwnSave();
    for (const auto& [key, value] : first.ownSave) {
        const auto before = own.find(key), now = loaded.find(key);
        if (before != own.end() && before->second == value) continue;
        EXPECT_TRUE(now == loaded.end() || now->second != value) << key << " is the cloud's in the game's own save";
    }
}

// The disk fills up behind the take's first write, which would have room for the game's own save and not for the
// copy: the take reaches the disk whole or not at all. Killed before anything more is written, the phone starts on the
// cloud's save, as the player chose, and asks nothing; it never finds the cloud's club over its own copy.
TEST_F(CloudSaveOnAFullDisk, ATakeThatTheDiskHasRoomForOnlyInPartReachesItWholeOrNotAtAll) {
    AnnaPlaysOnToTheConflictWindow();
    const FirstWrite first = TakeTheCloudsAsTheDiskFillsUp(Room::ForOneWrite);
    ASSERT_EQ(first.landed, true);
    Kill("anna");
    LaunchOn("anna");
    game->Run("wait 2");
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(Gold(), 20);
    EXPECT_EQ(CloudGold(), 20);
}

// The take's one write lands and the disk is full behind it, so only the copy's stamp cannot be written: the take is
// whole on the disk, and it holds. The phone starts again on the cloud's save, as the player chose, and plays on from
// it: its next save goes up over the cloud's as progress on it, never this phone's dropped side over the other's.
TEST_F(CloudSaveOnAFullDisk, ATakeWholeOnTheDiskHoldsThoughItsStampFindsTheDiskFull) {
    AnnaPlaysOnToTheConflictWindow();
    TakesHeard takes;
    const FirstWrite first = TakeTheCloudsAsTheDiskFillsUp(Room::ForOneWrite);
    ASSERT_EQ(first.landed, true);
    game->Run("wait 1");
    game->Run("until ready");
    EXPECT_EQ(Logged("Taking the cloud's save failed"), 0);
    EXPECT_EQ(takes.count, 1);
    EXPECT_EQ(Gold(), 20);

    const int conflicts = Logged("Conflict detected"), refusals = Logged("Data Point update blocked by server.");
    game->Run("cheat SetGold 35");
    game->Run("cheat SaveCurrentCompany");
    RunUntil("the played-on save in the cloud", [this] {
        game->Wait(1);
        return CloudGold() == 35;
    });
    EXPECT_EQ(Logged("Data Point update blocked by server."), refusals);
    EXPECT_EQ(Logged("Conflict detected"), conflicts);
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
}

TEST_F(CloudSaveTest, AnUploadOverAnotherPhonesSaveIsBlockedAndTheNextSaveAsksOnce) {
    AnotherPhoneSavesWhileAnnasPlays();
    game->Run("cheat SetGold 30");
    game->Run("cheat SaveCurrentCompany");
    // The player looks at the quit question meanwhile: the conflict waits for it.
    game->Key(KeyCode::Escape);
    RunUntil(
        "the refusal",
        [this] {
            game->Wait(1);
            return Logged("Data Point update blocked by server.") > 0;
        },
        120);
    RunUntil("the conflict, met at once", [this] { return Logged("Conflict detected") > 0; }, 30);
    // Meanwhile the player hears that this phone's progress is not in the cloud.
    RunUntil(
        "the notice",
        [this] { return game->Run("see").dump().find(Localize::Text("cloud_save_waiting")) != std::string::npos; }, 3);
    game->Run("wait 2");
    EXPECT_FALSE(WindowOpen("SaveConflictWindow")) << "over the quit question";
    EXPECT_EQ(Logged("the window waits for the player's other windows"), 1);
    // Played while the window waits, and in no save yet: the window shows it of this phone all the same.
    game->Run("cheat SetGold 45");
    game->Key(KeyCode::Escape);
    RunUntil("the window, once the question is closed", [this] { return WindowOpen("SaveConflictWindow"); }, 10);
    game->Run("wait 1");
    EXPECT_EQ(ShownStats("Local")["Gold"], "45");
    for (int save = 0; save < 3; ++save) {
        game->Run("cheat SaveCurrentCompany");
        game->Run("wait 70");
    }
    RunUntil("the window", [this] { return WindowOpen("SaveConflictWindow"); });
    EXPECT_EQ(Logged("Conflict detected"), 1) << "one window, however many saves follow";
    EXPECT_EQ(Gold(), 45) << "the game plays on this phone's save until the player decides";
}

// A rank's lessons run from its start to its rank-up, mostly waiting for the player to get somewhere: the window waits
// for what one of them shows, not for all of them to end.
TEST_F(CloudSaveTest, ARefusalInTheMiddleOfTheRanksLessonsAsksOnceNoLessonIsOnTheScreen) {
    AnotherPhoneSavesWhileAnnasPlays(true);
    game->Run("cheat SaveCurrentCompany");
    RunUntil(
        "the conflict",
        [this] {
            game->Wait(1);
            return Logged("Conflict detected") > 0;
        },
        120);
    game->Run("wait 2");
    ASSERT_TRUE(game->Run("guide")["waits"]) << "the host's welcome is up";
    EXPECT_FALSE(WindowOpen("SaveConflictWindow")) << "over the host's welcome";

    // The player follows the lessons, as a new player does.
    for (int step = 0; step < 80 && !WindowOpen("SaveConflictWindow"); ++step) {
        const Playtest::Answer guide = game->Run("guide");
        if (guide["waits"])
            game->Run("tap 270 800");
        else if (!guide["arrows"].empty())
            game->Run(fmt::format("tap {} {}", guide["arrows"][0][0].get<int>(), guide["arrows"][0][1].get<int>()));
        game->Run("wait 1");
    }
    ASSERT_TRUE(WindowOpen("SaveConflictWindow"));
    const Playtest::Answer guide = game->Run("guide");
    EXPECT_TRUE(guide["running"]) << "the rank's lessons are still under way";
    EXPECT_FALSE(guide["waits"]);
    EXPECT_TRUE(guide["arrows"].empty());
    EXPECT_EQ(Logged("Conflict detected"), 1);
}

// The window saves what was played before it shows, and that save runs over frames: a window that the player opens
// meanwhile, a stage's panel or a notice over everything, is one that the question waits for, as for one open before.
class CloudSaveWhileAWindowOpens : public CloudSaveTest {
protected:
    // `open` opens that window in the frame of the save that the conflict's window makes before it shows; `close`
    // closes it as the player does.
    void OpensAsTheConflictIsMetAndTheWindowWaitsForIt(const std::string& name, const std::function<bool()>& open,
                                                       const std::function<void()>& close) {
        AnotherPhoneSavesWhileAnnasPlays();
        game->Run("tap UnlockButton");
        game->Run("wait 2");
        bool met = false;
        bool opened = false;
        const Subscription meeting = EngineLog::Listen([&met](LogLevel, std::string_view line) {
            if (line.find("Conflict detected") != std::string_view::npos) met = true;
        });
        const Subscription saving = EventsManager::AddListener<GameStateCapturedGameEvent>([&] {
            if (met && !opened && !GameReport::IsWindowOpen("SaveConflictWindow")) opened = open();
        });
        game->Run("cheat SetGold 30");
        game->Run("cheat SaveCurrentCompany");
        RunUntil(
            "the conflict",
            [&] {
                game->Wait(1);
                return opened;
            },
            120);
        game->Run("wait 3");
        EXPECT_TRUE(WindowOpen(name));
        EXPECT_FALSE(WindowOpen("SaveConflictWindow")) << "over " << name;
        close();
        RunUntil("the window, once that one is closed", [this] { return WindowOpen("SaveConflictWindow"); }, 10);
        EXPECT_FALSE(WindowOpen(name));
        EXPECT_EQ(Logged("the window waits for the player's other windows"), 1);
        EXPECT_EQ(Logged("Conflict detected"), 1);
    }
};

TEST_F(CloudSaveWhileAWindowOpens, AStagesPanel) {
    OpensAsTheConflictIsMetAndTheWindowWaitsForIt(
        "LurvanAssemblyLineWindow", [] { return Systems::Get<AssemblySiteSystem>()->TrySelectLine(0); },
        [this] { game->Key(KeyCode::Escape); });
}

TEST_F(CloudSaveWhileAWindowOpens, ANoticeOverEverything) {
    OpensAsTheConflictIsMetAndTheWindowWaitsForIt(
        "GeneralInfoWindow",
        [] {
            GeneralInfoWindowData notice;
            notice.TextKey = "cloud_save_unreachable";
            OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(notice, {.forceShow = true}).Execute();
            return GameReport::IsWindowOpen("GeneralInfoWindow");
        },
        [this] { game->Run("tap Ok"); });
}

// The player keeps this phone's side as the service goes down. The window closes, and the player hears at once that
// the progress is on this phone only, not after the upload's retries nor a minute on at the next upload. The choice
// stands: once the service is back, that side goes up over the cloud's save that it was chosen over, unasked.
// Takes the connections made to its port on loopback and never answers, as a service that has hung would.
class SilentListener {
public:
    explicit SilentListener(int port) : _socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const int on = 1;
        ::setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The kernel completes each connection in the backlog; nobody reads what comes over it.
        listening = ::bind(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                    ::listen(_socket, 64) == 0;
    }
    ~SilentListener() { ::close(_socket); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    bool listening = false;

private:
    int _socket;
};

class CloudSaveKeptAsTheServiceGoesDown : public CloudSaveTest {
protected:
    void KeepsThisPhoneWithTheServiceDown() {
        // The game's own time, which a retry waits out, however fast the test runs its frames.
        EXPECT_LT(KeepsThisPhoneAs([this] { service->Stop(); }).gameSeconds, 2.0);
        EXPECT_EQ(Logged("Retry request"), 0);
    }
    // How long the notice that the cloud can't be reached took to come after OK: on the game's clock, and on the
    // machine's.
    struct NoticeTook {
        double gameSeconds;
        double wallSeconds;
    };
    // The player keeps this phone's side, and taps OK just after `goDown` has taken the service away.
    NoticeTook KeepsThisPhoneAs(const std::function<void()>& goDown) {
        AnnaPlaysOnToTheConflictWindow();
        _port = service->Port();
        game->Run("wait 1");
        game->Run("tap Local/Choose");
        game->Run("until window SaveConflictWarningWindow");
        game->Run("wait 11");
        goDown();
        log.clear();
        const double tapped = Time::RealTime();
        const auto wall = std::chrono::steady_clock::now();
        game->Run("tap Ok");
        const std::string notice = Localize::Text("cloud_save_unreachable");
        RunUntil("the notice", [&] { return game->Run("see").dump().find(notice) != std::string::npos; }, 45);
        const NoticeTook took{Time::RealTime() - tapped,
                              std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count()};
        EXPECT_GT(Logged("Failed to override DataPoint with cache."), 0);
        EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
        EXPECT_EQ(Gold(), 30);
        return took;
    }
    void ServiceIsBack() {
        StartTheServiceAgainOn(_port);
        log.clear();
    }
    // Saves until the cloud holds this phone's gold, or the window asks.
    void SavesUntilUpOrAsked() {
        RunUntil(
            "this phone's side up, or the window",
            [this] {
                game->Run("cheat SaveCurrentCompany");
                game->Wait(5);
                return WindowOpen("SaveConflictWindow") || CloudGold() == 30;
            },
            120);
    }

protected:
    int _port = 0;
};

// A service that takes the connection and never answers holds the keep's push no longer than the upload's own time
// allows, once: the player hears of it then, not half a minute later.
TEST_F(CloudSaveKeptAsTheServiceGoesDown, AServiceThatNeverAnswersIsToldOnceThePushHasWaitedItsOwnTime) {
    std::unique_ptr<SilentListener> silent;
    const NoticeTook took = KeepsThisPhoneAs([&] {
        service->Stop();
        silent = std::make_unique<SilentListener>(_port);
        ASSERT_TRUE(silent->listening);
    });
    std::cout << "the notice came " << took.wallSeconds << " s after OK\n";
    // The upload's own 10 s, and the frames that the notice takes.
    EXPECT_LT(took.wallSeconds, 13.0);
    EXPECT_EQ(Logged("Retry request"), 0);
}

TEST_F(CloudSaveKeptAsTheServiceGoesDown, GoesUpWithTheNextSaveOnceTheServiceIsBack) {
    KeepsThisPhoneWithTheServiceDown();
    ServiceIsBack();
    SavesUntilUpOrAsked();
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(CloudGold(), 30);
    EXPECT_EQ(Logged("Conflict auto resolve: local data, as the player chose before"), 1);
}

TEST_F(CloudSaveKeptAsTheServiceGoesDown, GoesUpAtTheNextLaunchAfterAKill) {
    KeepsThisPhoneWithTheServiceDown();
    game->Run("cheat SaveCurrentCompany");
    game->Run("wait 2");
    Kill("anna");
    ServiceIsBack();
    ExpectStartsWithoutAsking("anna", 30);
    RunUntil("this phone's side up", [this] {
        game->Wait(1);
        return CloudGold() == 30;
    });
    EXPECT_EQ(Logged("Conflict auto resolve: local data, as the player chose before"), 1);
}

// A save of the other phone that reached the cloud first holds progress that the player has not seen: asked again.
TEST_F(CloudSaveKeptAsTheServiceGoesDown, AsksAgainWhereTheOtherPhoneSavedFirst) {
    KeepsThisPhoneWithTheServiceDown();
    ServiceIsBack();
    AnotherPhoneSaves(40);
    SavesUntilUpOrAsked();
    EXPECT_TRUE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(CloudGold(), 40);
    EXPECT_EQ(Logged("Conflict auto resolve"), 0);
    EXPECT_EQ(Logged("the cloud's save changed since the player kept this device's"), 1);
}

TEST_F(CloudSaveTest, APhoneThatStartsWithoutTheServiceAsksOnceBackBeforeItsSaveGoesOverTheOthers) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Run("cheat SetGold 777");
    UntilUploaded();
    SignInLike("tablet", "anna");
    LaunchOn("tablet");
    game->Run("cheat SetGold 888");
    UntilUploaded();
    game->Quit();

    // Anna's phone cannot know of the tablet's save: it plays on its own.
    const int port = service->Port();
    service->Stop();
    ExpectStartsWithoutAsking("anna", 777);
    StartTheServiceAgainOn(port);
    log.clear();
    game->Run("cheat SetGold 999");
    SavesUntilAsked("the window");
    EXPECT_EQ(CloudGold(), 888) << "the tablet's save stays in the cloud until the player decides";
    Choose("Remote");
    // The game was ready as the window opened: it is ready again only once it plays the cloud's save.
    game->Run("until ready");
    EXPECT_EQ(Logged("Preload Restart Triggered"), 1);
    EXPECT_EQ(Gold(), 888);
    RunUntil("the reload",
             [this] { return Logged("Preload Restart Triggered") == 1 && game->Run("state")["state"] == "READY"; });
    game->Run("wait 2");
    EXPECT_EQ(Gold(), 888);
    EXPECT_EQ(CloudGold(), 888) << "nothing of the old data in memory went up on the way through the restart";
    UntilUploaded();
    EXPECT_EQ(CloudGold(), 888);
    EXPECT_EQ(Logged("Conflict detected"), 1);
}

// A service out of reach is given up on at its first refusal: the clock, the login and the fetch of the cloud save
// each wait for no retries, so that the phone plays as soon as it does offline. Its next save catches up, and the
// login, the account's link and the save's tie to the player follow, as the start would have made them.
TEST_F(CloudSaveTest, APhoneThatStartsWithTheServiceDownPlaysAtOnceAndCatchesUpOnceItIsBack) {
    SignInAs("anna", "g_ANNA1");
    const int port = service->Port();
    service->Stop();
    LaunchOn("anna");
    const Playtest::Answer started = game->Run("state");
    EXPECT_EQ(started["state"], "READY");
    EXPECT_EQ(started["cloud"], "offline");
    EXPECT_LT(started["seconds"].get<double>(), 4) << "with the service up, or offline, READY comes in under 3 s";

    StartTheServiceAgainOn(port);
    game->Run("cheat SetGold 555");
    UntilUploaded();
    EXPECT_EQ(game->Run("state")["cloud"], "online");
    RunUntil("the login", [this] { return game->Run("state")["linked"] == true; });
    EXPECT_TRUE(Systems::Get<PlayFabLoginSystem>()->IsLinked());
    EXPECT_EQ(Count("datapoint_aliases"), 1);
    EXPECT_EQ(CloudGold(), 555) << "the player's identity leads to the phone's save";
    game->Run("tap Invite");
    game->Run("wait 2");
    EXPECT_TRUE(WindowOpen("LurvanReferralWindow")) << "the invitations open without a relaunch";
    EXPECT_TRUE(Systems::Get<GameFlowSystem>()->IsSavingEnabled());
}

// A phone two days behind that starts with the service down plays on its own clock. Once the service answers again
// the game takes the service's time, and the two days that it moves on by are no time away: nothing pays for them.
TEST_F(CloudSaveTest, APhoneThatStartsWithTheServiceDownTakesTheServicesTimeOnceItIsBackAndEarnsNothingForTheJump) {
    SignInAs("anna", "g_ANNA1");
    LaunchWithTheServiceDown("anna");
    game->Run("cheat UnlockAndMaxOutAllLines true");
    game->Wait(2);
    const Ref<TimeSystem> clock = Systems::Get<TimeSystem>();
    const double income = Cheats::Company().GetIncomePerSecond().mainValue;
    ASSERT_GT(income, 0);
    const double cash = game->Run("state")["cash"];
    game->Run("cheat SetGold 555");
    BringTheServiceBack(std::chrono::days(2));
    game->Wait(2);

    const auto inTheGame = std::chrono::milliseconds(clock->GetCurrentTime().ToUnixMilliseconds());
    EXPECT_LT(std::chrono::abs(inTheGame - service->Clock().Now().time_since_epoch()), std::chrono::minutes(1));
    EXPECT_FALSE(WindowOpen("LurvanIdleCashWindow"));
    EXPECT_LT(game->Run("state")["cash"].get<double>() - cash, 600 * income) << "the jump was paid as time away";
}

// A phone whose clock is two days off the service's starts with the service down and plays by its own clock: it
// claims the free chest, and the row of gifts for videos runs. Once the game takes the service's time, both timers
// move with it, and end as far off as they did: neither at once nor two days late; an ad finished then counts, as no
// duplicate of the last. Killed before its next save would otherwise have come, and picked up an hour later, the
// phone pays that hour as time away, and the timers stay put.
class ClockSetRight : public CloudSaveTest, public testing::WithParamInterface<int> {};

TEST_P(ClockSetRight, TheTimersAndTheClubOfAStartOnThePhonesClockMoveWithTheServicesTime) {
    SignInAs("anna", "g_ANNA1");
    LaunchWithTheServiceDown("anna");
    game->Run("cheat UnlockAndMaxOutAllLines true");
    const auto chest = [] {
        return Systems::Get<RecurringFreeRewardSystem>()->GetRecurringReward(RecurringRewardType::FreeChest);
    };
    const auto gifts = [] { return Systems::Get<GiftsForAdsSystem>(); };
    const auto rowEnds = [&] {
        return Systems::Get<TimeSystem>()->GetCurrentTime() + gifts()->NextRewardRemainingTime();
    };
    // The row starts at the first tick of its timer.
    game->Wait(2);
    chest()->Claim();
    EventsManager::SendEvent(GiftsForAdsSystem::AdWatched());
    const int chests = chest()->NumberOfRewards().Value();
    ASSERT_EQ(gifts()->CurrentNumOfAdsWatched(), 1);
    const DateTime chestDue = chest()->NextRewardTimeServer(), rowEnded = rowEnds();

    TimeSpan moved;
    const Subscription heard =
        EventsManager::AddListener<ClockSetGameEvent>([&](const ClockSetGameEvent& set) { moved = set.Moved; });
    BringTheServiceBack(std::chrono::days(GetParam()));
    ASSERT_NEAR(moved.TotalDays(), GetParam(), 0.01);
    EventsManager::SendEvent(
        VideoWatchedWithSuccessGameEvent(IVideoAd::Video, AdRewardType::None, VideoPlacement::Video_Boost_Tier1));
    std::vector<std::string> finishes;
    for (const auto& entry : Engine::Get<AnalyticsJournal>().RecordedThisRun())
        if (entry.outlet == "firebase" && entry.name == "ad_watch_event")
            for (const auto& [name, value] : entry.parameters)
                if (name == "action") finishes.push_back(std::get<std::string>(value));
    EXPECT_THAT(finishes, testing::ElementsAre("Finished"));
    const auto expectMoved = [&] {
        EXPECT_EQ(chest()->NumberOfRewards().Value(), chests);
        EXPECT_NEAR((chest()->NextRewardTimeServer() - (chestDue + moved)).TotalSeconds(), 0, 1);
        EXPECT_EQ(gifts()->CurrentNumOfAdsWatched(), 1) << "the row of gifts started over";
        EXPECT_NEAR((rowEnds() - (rowEnded + moved)).TotalSeconds(), 0, 1);
    };
    expectMoved();

    game->Wait(2);
    Kill("anna");
    LaunchOn("anna", 1);
    EXPECT_NEAR(Systems::Get<OfflineGainSystem>()->OfflineGainData().Value().TotalTimeOffline.TotalMinutes(), 60, 10);
    expectMoved();
}

INSTANTIATE_TEST_SUITE_P(TwoDaysOff, ClockSetRight, testing::Values(2, -2), [](const auto& days) {
    return days.param > 0 ? std::string("ThePhoneBehind") : std::string("ThePhoneAhead");
});

// A phone two days ahead of the service starts with the service down and leaves the main club for the event's (the
// event runs on both clocks: Saturday on the phone, Thursday on the service). Once the game has taken the service's
// time, an hour away in the event and the way back pay the main club for the time since it was left, which its save's
// stamp by the phone's clock would have had as none.
TEST_F(CloudSaveTest, AClubLeftByThePhonesClockPaysTheTimeSinceOnceTheGameTakesTheServicesTime) {
    SignInAs("anna", "g_ANNA1");
    options.now =
        static_cast<double>(std::chrono::floor<std::chrono::seconds>(service->Clock().Now() + std::chrono::days(2))
                                .time_since_epoch()
                                .count());
    LaunchWithTheServiceDown("anna");
    Cheats::Company().SetPrestigeLevelIndex(GameSettings::GetSetting<TimedEventCompanySettings>()->RequiredRank() - 1);
    game->Run("cheat UnlockAndMaxOutAllLines true");
    const auto loaded = [](bool event) {
        return [event] {
            const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
            return sites && sites->CurrentAssemblyCompany() && sites->CurrentAssemblyCompany()->IsEvent() == event &&
                   Systems::Get<GameFlowSystem>()->CurrentGameState() != GameStateEnum::LOADING_GAMEPLAY;
        };
    };
    const Ref<TimedEventCompanySystem> events = Systems::Get<TimedEventCompanySystem>();
    ASSERT_TRUE(events->CurrentInstance());
    events->SetPopupDisplayed();
    events->LaunchEventCompany();
    RunUntil("the event's club", loaded(true));

    BringTheServiceBack(-std::chrono::days(2));
    game->Run("away 3600");
    TakeIdleCash();
    Systems::Get<GameFlowSystem>()->LoadGameplay(
        GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate(), true);
    RunUntil("the main club", loaded(false));
    EXPECT_NEAR(Systems::Get<OfflineGainSystem>()->OfflineGainData().Value().TotalTimeOffline.TotalMinutes(), 60, 10);
}

TEST_F(CloudSaveTest, APhoneEndedBeforeItsFirstUploadStillAsksAndTakingTheCloudReplacesItsSave) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    // Saved on the phone, and ended before the upload batch wrote the cloud's copy on the device.
    game->Run("cheat SetGold 555");
    game->Run("cheat SaveCurrentCompany");
    game->Run("wait 2");
    SignInLike("tablet", "anna");
    LaunchOn("tablet");
    game->Run("cheat SetGold 888");
    UntilUploaded();
    game->Quit();

    log.clear();
    LaunchOn("anna");
    ASSERT_TRUE(WindowOpen("SaveConflictWindow")) << "the progress on this phone is no empty save";
    EXPECT_EQ(Logged("Conflict auto resolve"), 0);
    Choose("Remote");
    RunUntil("the reload",
             [this] { return Logged("Preload Restart Triggered") == 1 && game->Run("state")["state"] == "READY"; });
    game->Run("wait 2");
    EXPECT_EQ(Gold(), 888);
    UntilUploaded();
    EXPECT_EQ(CloudGold(), 888);
}

// Anna's tablet signs in as her and is closed before her phone's first upload; then the phone plays on to 333 gold and
// uploads. The tablet's start got in between: the cloud held no company of hers then. `onTheTablet` is what the
// tablet's player did there.
void CloudSaveTest::TabletStartedBeforeAnnasFirstUpload(const std::vector<std::string>& onTheTablet) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Quit();
    SignInLike("tablet", "anna");
    LaunchOn("tablet");
    for (const std::string& line : onTheTablet) game->Run(line);
    game->Quit();
    LaunchOn("anna");
    PlaysOnToTheCloud(333);
    game->Quit();
    log.clear();
}

// The phone's own save, written as it quit, is later than what the tablet took: taking the tablet's would pay time
// away that the phone played. The cloud's club is the phone's own earlier save, which the tablet sent up again with
// its marks alone, and the phone keeps its own without asking.
TEST_F(CloudSaveTest, ATabletThatNeverPlayedTakesTheSaveOfThePhoneThatStartedFirstWithoutAsking) {
    TabletStartedBeforeAnnasFirstUpload({});
    ExpectStartsWithoutAsking("tablet", 333);
    EXPECT_EQ(Logged("Conflict auto resolve: remote data"), 1);
    game->Quit();
    log.clear();
    ExpectStartsWithoutAsking("anna", 333);
    // The tablet took Anna's save as it stood and sent up nothing of its own: her phone finds its own upload.
    EXPECT_EQ(Logged("Conflict detected"), 0);
    EXPECT_EQ(Logged("Conflict auto resolve: remote data"), 0);
}

// The phone may still be open, playing towards its first upload: the identity stays with its document, where that
// upload lands, instead of moving to the tablet's and leaving the phone to save where nobody looks.
TEST_F(CloudSaveTest, ATabletThatNeverPlayedLeavesTheIdentityWithThePhoneThatHasNotUploadedYet) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    game->Quit();
    const std::vector<std::string> annas = Query("SELECT datapoint FROM datapoint_aliases");
    ASSERT_EQ(annas.size(), 1u);
    SignInLike("tablet", "anna");
    log.clear();
    LaunchOn("tablet");
    RunUntil("the tablet plays", [this] { return game->Run("state")["state"] == "READY"; });
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(Logged("Conflict auto resolve: remote data"), 1);
    EXPECT_EQ(Logged("Conflict auto resolve: local data"), 0);
    EXPECT_EQ(Query("SELECT datapoint FROM datapoint_aliases"), annas);
}

TEST_F(CloudSaveTest, ATabletThatBoughtItsFirstStageBeforeThePhonesFirstUploadAsks) {
    TabletStartedBeforeAnnasFirstUpload({"tap UnlockButton", "wait 1"});
    LaunchOn("tablet");
    ExpectAsked("0", "333");
}

// A phone's clock may go back between two launches: days ahead while it played offline, then the service's once it is
// reached again. What it saved since on its disk, with an earlier time than its last upload's, is still its latest
// save: the game's own save is written before the cloud's copy on the device, never after, so that copy cannot be the
// newer of the two.
TEST_F(CloudSaveTest, ASaveOnThePhoneStampedBeforeItsLastUploadIsKeptAtTheNextStart) {
    AnnaUploadsOnAClockDaysAheadAndStartsAgainOnTime();
    // Saved on the phone, and killed before the upload batch wrote the cloud's copy on the device.
    const StoreWatch watch(Engine::Get<KeyValueStore>());
    game->Run("cheat SetGold 400");
    game->Run("cheat SaveCurrentCompany");
    RunUntil("the save on the disk", [&] { return watch.AllOnDisk(); });
    ASSERT_EQ(DeviceRecord("PlayerInventory"), CloudRecord("PlayerInventory")) << "the copy is the upload's";
    Kill("anna");

    ExpectStartsWithoutAsking("anna", 400);
    UntilUploaded();
    EXPECT_EQ(CloudGold(), 400);
}

// The start waits for the push of what the phone saved since its last upload: it goes once, and only once the phone's
// disk knows what it sends, so that a kill before the answer cannot leave the phone a stranger to its own save.
TEST_F(CloudSaveTest, AStartPushesThePhonesOwnChangesOnceAndOnlyWhenItsDiskKnowsThem) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    UntilUploaded();
    // The last save before quitting writes the phone's copy alone; the upload follows at the next start.
    game->Run("cheat SetGold 321");
    game->Quit();

    game.reset();
    options.profile = home / "anna";
    Launch();
    Listen();
    StoreWatch store(Engine::Get<KeyValueStore>());
    std::vector<bool> sentWithAllOnDisk;
    bool started = false;
    const Subscription watching = EngineLog::Listen([&](LogLevel, std::string_view line) {
        started = started || line.find("DataPoint initialization time") != std::string_view::npos;
        if (!started && line.find("Sending request 'UpdateDatapoint'") != std::string_view::npos)
            sentWithAllOnDisk.push_back(store.AllOnDisk());
    });
    RunUntil("the game is ready", [this] { return game->Run("state")["state"] == "READY"; });
    EXPECT_THAT(sentWithAllOnDisk, testing::ElementsAre(true));
    EXPECT_EQ(CloudGold(), 321) << "the start is over only once the service holds the push";

    // Killed at once: the next start finds the cloud holding what the phone sent, and asks nothing.
    game.reset();
    log.clear();
    ExpectStartsWithoutAsking("anna", 321);
}

}  // namespace

// An upload's copy of the save is taken when the save runs; packing and sending it follow on workers, frames later,
// while the game goes on changing the save. What changes meanwhile goes with the next upload, and of two uploads under
// way at once the later one is what the cloud keeps.
TEST_F(CloudSaveTest, AnUploadCarriesTheSaveAsItWasTakenAndOfTwoUnderWayTheLaterStays) {
    constexpr const char* Container = "PlayFabDataPoint";
    const auto note = AnnaSavingTheCloudAtOnce();
    const Ref<Helvanta::Data::IDataService> data = Core::Data();
    int answered = 0;
    int succeeded = 0;
    const auto saved = [&](const std::string&, const Helvanta::Data::DataResult& result) {
        ++answered;
        succeeded += result->IsSuccess() ? 1 : 0;
    };

    note->SetValue("taken");
    Subscription changing = data->WillSaveContainer().Subscribe([&](const std::string& key) {
        // Once the copy is taken, before a worker has packed it.
        if (key == Container) Engine::Post([note] { note->SetValue("changed meanwhile"); });
    });
    data->Save(Container, saved);
    RunUntil("the upload", [&] { return answered == 1; });
    changing.Dispose();
    EXPECT_EQ(note->Value(), "changed meanwhile");
    EXPECT_EQ(CloudRecord("note"), "taken");

    data->Save(Container, saved);
    game->Step(2);
    note->SetValue("last");
    data->Save(Container, saved);
    RunUntil("both uploads", [&] { return answered == 3; });
    EXPECT_EQ(succeeded, 3);
    EXPECT_EQ(CloudRecord("note"), "last");
}

// A save of the cloud document copies again only the records that told of a change since the last one; whatever way
// a record changed, its change is in the next upload, and the records that stood still are there as they were.
TEST_F(CloudSaveTest, EveryWayARecordChangesReachesTheNextUpload) {
    constexpr const char* Container = "PlayFabDataPoint";
    const auto note = AnnaSavingTheCloudAtOnce();
    const Ref<Helvanta::Data::IDataService> data = Core::Data();
    const nlohmann::json inventory = CloudRecord("PlayerInventory");
    ASSERT_FALSE(inventory.is_null());
    std::shared_ptr<Helvanta::SmartProperty<std::string>> other;
    std::vector<std::string> answers;
    const auto save = [&] {
        const std::size_t before = answers.size();
        data->Save(Container, [&](const std::string&, const Helvanta::Data::DataResult& result) {
            answers.push_back(result->IsSuccess() ? "saved" : result->ErrorCode());
        });
        RunUntil("the upload", [&] { return answers.size() > before; });
        EXPECT_EQ(answers.back(), "saved");
    };
    const struct {
        const char* way;
        std::function<void()> change;
        nlohmann::json note;
        nlohmann::json otherNote;
    } changes[] = {
        {"told", [&] { note->SetValue("told"); }, "told", nullptr},
        {"quiet", [&] { note->Update("quiet"); }, "quiet", nullptr},
        {"a record new to the container",
         [&] {
             other = data->GetProperty<std::string>("otherNote", "", Container);
             other->SetValue("new");
         },
         "quiet", "new"},
        {"both, one quietly",
         [&] {
             note->SetValue("both");
             other->Update("both too");
         },
         "both", "both too"},
        // After the save took its copies, before its upload was answered: the change waits for the save after.
        {"while the last one is on its way",
         [&] {
             Subscription changing = data->WillSaveContainer().Subscribe([&](const std::string& key) {
                 if (key == Container) Engine::Post([&] { other->Update("meanwhile"); });
             });
             save();
             EXPECT_EQ(CloudRecord("otherNote"), "both too");
         },
         "both", "meanwhile"},
        {"nothing", [] {}, "both", "meanwhile"},
    };
    for (const auto& [way, change, expected, otherExpected] : changes) {
        change();
        save();
        EXPECT_EQ(CloudRecord("note"), expected) << way;
        EXPECT_EQ(CloudRecord("otherNote"), otherExpected) << way;
        EXPECT_EQ(CloudRecord("PlayerInventory"), inventory) << way;
    }
    EXPECT_THAT(answers, Not(Contains(Not("saved"))));
}

// Saving to the server switched off (as an open conflict or a restart for the cloud's data does) while the save's
// write is on its way stops the upload where it stopped before the write packed the document: the phone keeps its
// copy and the service gets nothing. Switched on, the next save goes up.
TEST_F(CloudSaveTest, SavingSwitchedOffWhileTheWriteIsOnItsWayKeepsTheUploadOnThePhone) {
    constexpr const char* Container = "PlayFabDataPoint";
    const auto note = AnnaSavingTheCloudAtOnce();
    const Ref<Helvanta::Data::IDataService> data = Core::Data();
    const auto provider = std::dynamic_pointer_cast<Helvanta::DataPoints::CachedDataPointDataProvider>(
        Core::GetService<DataPointService>()->TryGetValidDataProvider(Container));
    ASSERT_TRUE(provider);
    std::vector<std::string> answers;
    const auto saved = [&](const std::string&, const Helvanta::Data::DataResult& result) {
        answers.push_back(result->IsSuccess() ? "saved" : result->ErrorCode());
    };
    std::vector<std::string> finished;
    const Subscription persisted = provider->PersistFinished.Subscribe(
        [&](bool success, const std::string& message) { finished.push_back(success ? "sent" : message); });
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    int packingWrites = 0;
    const Subscription writing = store.Writing.Subscribe([&] {
        if (!store.WhenMade([](const KeyValueStore::Values&) {})) return;
        // The write runs on its worker from here; the switch comes before it lands.
        if (++packingWrites == 1) Engine::Post([provider] { provider->SetSaveToServer(false); });
    });
    const std::int64_t before = LastSave();

    note->SetValue("kept on the phone");
    data->Save(Container, saved);
    RunUntil("the save", [&] { return !answers.empty(); });
    EXPECT_EQ(packingWrites, 1) << "the write did not pack the document";
    EXPECT_THAT(answers, testing::ElementsAre("saved")) << "the phone's copy is written";
    EXPECT_THAT(finished, testing::ElementsAre("Saving to server disabled."));
    EXPECT_EQ(DeviceRecord("note"), "kept on the phone");
    game->Wait(2);
    EXPECT_EQ(LastSave(), before);
    EXPECT_NE(CloudRecord("note"), "kept on the phone");

    provider->SetSaveToServer(true);
    data->Save(Container, saved);
    RunUntil("the upload", [&] { return answers.size() == 2; });
    EXPECT_EQ(answers.back(), "saved");
    EXPECT_EQ(finished.back(), "sent");
    EXPECT_EQ(CloudRecord("note"), "kept on the phone");
}

// Two saves of the cloud document in one frame: the second changes the document, and its text takes new room,
// while a worker still writes out the first from the document's own tree. Each goes up as it was taken, and the
// device knows both.
TEST_F(CloudSaveTest, TwoSavesInOneFrameEachGoUpAsTheyWereTaken) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    UntilUploaded();
    const auto provider = Core::GetService<DataPointService>()->TryGetValidDataProvider("PlayFabDataPoint");
    ASSERT_TRUE(provider && provider->ResponseData() && provider->Formatter());
    Helvanta::Data::IDictionaryProviderFormatter& formatter = *provider->Formatter();
    ASSERT_FALSE(formatter.GetAllData().empty());
    const auto [key, text] = *formatter.GetAllData().begin();
    int succeeded = 0;
    std::vector<std::string> taken;
    // The same records, the second time with room to spare after them.
    for (const std::string& next : {text, text + std::string(40000, ' ')}) {
        formatter.SetData(key, next);
        provider->SaveAll([&](const Helvanta::Data::DataResult& result) { succeeded += result->IsSuccess() ? 1 : 0; });
        taken.push_back(provider->ResponseData()->contents.dump());
    }
    ASSERT_NE(taken[0], taken[1]);
    RunUntil("both uploads", [&] { return succeeded == 2; });
    const auto rows = Query("SELECT contents FROM datapoints WHERE id = '" + CloudId() + "'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(rows[0]).dump(), taken[1]);
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    const nlohmann::json list = nlohmann::json::parse(
        store.GetString(
            std::static_pointer_cast<Helvanta::DataPoints::CachedDataPointDataProvider>(provider)->SentDigestsKey()),
        nullptr, false);
    ASSERT_TRUE(list.is_array() && list.size() >= 2) << list.dump();
    EXPECT_EQ(list[list.size() - 2], Hash::Sha256(taken[0]));
    EXPECT_EQ(list.back(), Hash::Sha256(taken[1]));
}

// The usual upload's texts are made by the store's write itself, which writes the phone's copy and packs the document
// from them; once it lands, the copy, the document in memory and the provider's picture hold the same text as the
// service. A save whose texts change the copy's keys (a note too long for one chunk, and one short again) takes them
// on the frame instead, and reaches both sides whole.
TEST_F(CloudSaveTest, TheStoresWriteMakesTheUploadsTextsAndASaveThatChangesTheKeysMakesThemOnTheFrame) {
    constexpr const char* Container = "PlayFabDataPoint";
    const auto note = AnnaSavingTheCloudAtOnce();
    const Ref<Helvanta::Data::IDataService> data = Core::Data();
    const auto provider = Core::GetService<DataPointService>()->TryGetValidDataProvider(Container);
    ASSERT_TRUE(provider && provider->Formatter());
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    // The chunks that the writes made themselves, heard on their worker.
    std::mutex madeLock;
    std::map<std::string, std::string> madeChunks;
    const Subscription writing = store.Writing.Subscribe([&] {
        store.WhenMade([&](const KeyValueStore::Values& made) {
            const std::lock_guard lock(madeLock);
            for (const auto& [key, value] : made)
                if (key.starts_with("chunk_1_")) madeChunks[key] = std::get<std::string>(value);
        });
    });
    const auto chunks = [&] {
        std::map<std::string, std::string> stored;
        for (const std::string& key : store.Keys())
            if (key.starts_with("chunk_1_")) stored[key] = store.GetString(key);
        return stored;
    };
    // Letters that do not compress much, so that the copy's text outgrows one chunk.
    std::string longNote;
    for (std::uint32_t seed = 7; longNote.size() < 420000;) {
        seed = seed * 1103515245 + 12345;
        longNote += static_cast<char>('a' + (seed >> 16) % 26);
    }
    const struct {
        std::string note;
        std::vector<std::string> made;
        std::size_t chunks;
    } saves[] = {
        {"made by the write", {"chunk_1_0"}, 1},
        {longNote, {}, 2},
        {"short again", {}, 1},
        {"made by the write again", {"chunk_1_0"}, 1},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.note.substr(0, 30));
        {
            const std::lock_guard lock(madeLock);
            madeChunks.clear();
        }
        const std::map<std::string, std::string> before = chunks();
        note->SetValue(save.note);
        std::optional<bool> saved;
        data->Save(Container,
                   [&](const std::string&, const Helvanta::Data::DataResult& result) { saved = result->IsSuccess(); });
        RunUntil("the upload", [&] { return saved.has_value(); });
        EXPECT_TRUE(*saved);
        const std::map<std::string, std::string> after = chunks();
        {
            // A write that could not make the texts for the copy as it stands leaves it as it was.
            const std::lock_guard lock(madeLock);
            std::vector<std::string> made;
            for (const auto& [key, text] : madeChunks)
                if (!before.contains(key) || before.at(key) != text) made.push_back(key);
            EXPECT_EQ(made, save.made);
        }
        EXPECT_EQ(CloudRecord("note"), save.note);
        EXPECT_EQ(DeviceRecord("note"), save.note);
        const Helvanta::Data::TextEntries& texts = provider->Formatter()->GetAllData();
        EXPECT_EQ(texts.size(), save.chunks);
        EXPECT_EQ(after.size(), save.chunks);
        for (const auto& [key, text] : texts) {
            EXPECT_EQ(store.GetString(key), text) << key;
            EXPECT_EQ(provider->ResponseData()->contents.value(key, ""), text) << key;
        }
    }
}

// Each upload's digest reaches the disk in the same write as the phone's copy, before the document leaves; the time
// the service answers with only rides along with a later write. A kill right after the answer leaves a phone that
// still knows the cloud's save for its own: it asks nothing and plays on.
TEST_F(CloudSaveTest, AnUploadLeavesOnlyWithItsDigestOnDiskAndAKillAfterTheAnswerAsksNothing) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    UntilUploaded();
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    StoreWatch watch(store);
    std::vector<bool> sentWithAllOnDisk;
    std::vector<std::string> listsOnDisk;
    const Subscription watching = EngineLog::Listen([&](LogLevel, std::string_view line) {
        if (line.find("Sending request 'UpdateDatapoint'") == std::string_view::npos) return;
        sentWithAllOnDisk.push_back(watch.AllOnDisk());
        for (const std::string& key : store.Keys())
            if (key.find("sentDocuments_") != std::string::npos) listsOnDisk.push_back(store.GetString(key));
    });
    game->Run("cheat SetGold 77");
    UntilUploaded();
    ASSERT_FALSE(sentWithAllOnDisk.empty());
    EXPECT_THAT(sentWithAllOnDisk, testing::Each(true));
    ASSERT_EQ(listsOnDisk.size(), sentWithAllOnDisk.size());
    const auto rows = Query("SELECT contents FROM datapoints WHERE id = '" + CloudId() + "'");
    ASSERT_EQ(rows.size(), 1u);
    const std::string digest = Hash::Sha256(nlohmann::json::parse(rows[0]).dump());
    EXPECT_THAT(listsOnDisk.back(), HasSubstr(digest))
        << "the document that the service holds was known before it left";

    game.reset();
    log.clear();
    ExpectStartsWithoutAsking("anna", 77);
}

// The list of sent digests keeps the latest sixteen, whatever an earlier game wrote into it: an upload drops the
// oldest, keeps the others as they were, even one that needs escaping, and adds the document that the service holds.
TEST_F(CloudSaveTest, TheListOfSentDigestsKeepsTheLatestSixteen) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    UntilUploaded();
    KeyValueStore& store = Engine::Get<KeyValueStore>();
    std::string key;
    for (const std::string& candidate : store.Keys())
        if (candidate.find("sentDocuments_") != std::string::npos) key = candidate;
    ASSERT_FALSE(key.empty());
    nlohmann::json earlier = nlohmann::json::array();
    for (int n = 0; n < 15; ++n) earlier.push_back(std::string(64, 'a' + n % 6));
    earlier.push_back("an \"older\" one");
    store.SetString(key, earlier.dump());

    game->Run("cheat SetGold 78");
    UntilUploaded();
    const nlohmann::json list = nlohmann::json::parse(store.GetString(key), nullptr, false);
    ASSERT_TRUE(list.is_array()) << store.GetString(key);
    ASSERT_EQ(list.size(), 16u);
    const auto rows = Query("SELECT contents FROM datapoints WHERE id = '" + CloudId() + "'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(list.back(), Hash::Sha256(nlohmann::json::parse(rows[0]).dump()));
    // The save may have gone up more than once meanwhile; the earlier entries move up by as many.
    const auto last = std::ranges::find(list, earlier.back());
    ASSERT_NE(last, list.end()) << list.dump();
    const auto uploads = static_cast<std::size_t>(list.end() - last - 1);
    ASSERT_GE(uploads, 1u);
    for (std::size_t n = 0; n + uploads < 16; ++n) EXPECT_EQ(list[n], earlier[n + uploads]);
}

// A document that cannot be written out for the service (here a member that is no UTF-8) fails on the worker that
// packs it: whoever asked for the save hears of it, as they hear of a refusal, and once the document is whole again
// the next save goes up.
TEST_F(CloudSaveTest, ADocumentThatCannotBeWrittenOutIsReportedAndTheNextWholeOneGoesUp) {
    SignInAs("anna", "g_ANNA1");
    LaunchOn("anna");
    UntilUploaded();
    const auto provider = Core::GetService<DataPointService>()->TryGetValidDataProvider("PlayFabDataPoint");
    ASSERT_TRUE(provider && provider->ResponseData());
    const auto save = [this] {
        std::optional<Helvanta::Data::DataResult> saved;
        Core::Data()->SaveImmediately(
            "PlayFabDataPoint",
            [&saved](const std::string&, const Helvanta::Data::DataResult& result) { saved = result; });
        RunUntil("the answer", [&saved] { return saved.has_value(); });
        return *saved;
    };

    provider->ResponseData()->contents["damaged"] = "\xff\xfe";
    const std::int64_t before = LastSave();
    const Helvanta::Data::DataResult refused = save();
    EXPECT_FALSE(refused->IsSuccess());
    EXPECT_EQ(Logged("could not be written out"), 1);
    EXPECT_EQ(LastSave(), before);

    provider->ResponseData()->contents.erase("damaged");
    PlaysOnToTheCloud(55);
}

// Anna's tablet took her save and played on to 800, ended before that went up; her phone started on it since, and
// played on to 790 there. The tablet then starts and asks, and the player keeps the tablet's side just as the
// phone saves again: the service refuses the tablet's push, since the phone saved after the tablet read. That is the
// service guarding the phone's save, no fault: the tablet says so and asks again at its next save.
TEST_F(CloudSaveTest, APhoneWhosePushIsBlockedByTheOtherStartingAtOnceAsksWithoutAnError) {
    AnnasPhoneUploadsAndHerTabletSignsIn();
    LaunchOn("tablet");
    RunUntil("the reload", [this] { return game->Run("state")["state"] == "READY" && Gold() == 777; });
    game->Run("cheat SetGold 800");
    game->Quit();
    AnotherPhoneSaves(790);

    log.clear();
    game.reset();
    options.profile = home / "tablet";
    Launch();
    Listen();
    BridgeLog::EnableAllLogs();
    bool phoneSaved = false;
    const Subscription racing = EngineLog::Listen([&](LogLevel, std::string_view line) {
        if (!phoneSaved && line.find("Sending request 'UpdateDatapoint'") != std::string_view::npos) {
            phoneSaved = true;
            AnotherPhoneSaves(900);
        }
    });
    RunUntil("the window", [this] { return WindowOpen("SaveConflictWindow"); }, 120);
    EXPECT_EQ(Logged("Conflict auto resolve"), 0);
    EXPECT_FALSE(phoneSaved) << "nothing goes up before the player's choice";
    Choose("Local");
    RunUntil("the refusal", [this] { return Logged("Data Point update blocked by server.") > 0; }, 120);
    RunUntil("the play", [this] { return game->Run("state")["state"] == "READY"; });
    EXPECT_EQ(Logged("Failed to override DataPoint with cache. Another device saved meanwhile"), 1);
    EXPECT_EQ(game->Run("state")["errors"], 0);
    EXPECT_EQ(CloudGold(), 900) << "the phone's save stays until the player decides";
    game->Run("cheat SaveCurrentCompany");
    RunUntil("the window again", [this] { return WindowOpen("SaveConflictWindow"); }, 120);
    game->Run("wait 1");
    const std::string shown = game->Run("see").dump();
    EXPECT_THAT(shown, HasSubstr("800"));
    EXPECT_THAT(shown, HasSubstr("900"));
}

// The player keeps this phone's side while the service is away: the choice cannot move the identity yet, and the
// phone plays on its own save without an error. Gives the phone's own document.
std::string CloudSaveTest::KeepThisPhoneWhileTheServiceIsAway() {
    std::string own;
    TwoPhonesInConflict(&own);
    awayPort = service->Port();
    service->Stop();
    Choose("Local");
    RunUntil("the game plays on", [this] { return game->Run("state")["state"] == "READY"; });
    EXPECT_EQ(Gold(), 55);
    EXPECT_EQ(Logged("This device's save is kept, and the cloud save follows it once the service is back."), 1);
    EXPECT_EQ(game->Run("state")["errors"], 0) << "an outage is no fault of the game";
    return own;
}

void CloudSaveTest::ServiceIsBack() { StartTheServiceAgainOn(awayPort); }

TEST_F(CloudSaveTest, KeepingThisPhoneWhileTheServiceIsAwayMovesTheIdentityOnceItIsBackWithoutAskingAgain) {
    const std::string own = KeepThisPhoneWhileTheServiceIsAway();
    ServiceIsBack();
    log.clear();
    game->Run("cheat SetGold 56");
    RunUntil(
        "the identity moved",
        [this, &own] {
            game->Run("cheat SaveCurrentCompany");
            game->Wait(5);
            return Query("SELECT datapoint FROM datapoint_aliases") == std::vector{own};
        },
        120);
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(Logged("Conflict auto resolve: local data, as the player chose before"), 1);
    game->Quit();
    log.clear();
    ExpectStartsWithoutAsking("phone", 56);
    EXPECT_EQ(Logged("Conflict detected"), 0);
}

// Ended as a kill would, before any save, and started again once the service is back: the choice was on the disk.
void CloudSaveTest::KeepThisPhoneWhileTheServiceIsAwayAndStartAgain(bool otherSavedSince) {
    const std::string own = KeepThisPhoneWhileTheServiceIsAway();
    game->Run("wait 1");
    Kill("phone");
    ServiceIsBack();
    if (otherSavedSince) AnotherPhoneSaves(999);
    log.clear();
    LaunchOn("phone");
    if (otherSavedSince) return ExpectAsked("55", "999");
    EXPECT_FALSE(WindowOpen("SaveConflictWindow"));
    EXPECT_EQ(Gold(), 55);
    EXPECT_EQ(Query("SELECT datapoint FROM datapoint_aliases"), std::vector{own});
}

TEST_F(CloudSaveTest, KeepingThisPhoneWhileTheServiceIsAwayIsCarriedOutAtTheNextStartWithoutAsking) {
    KeepThisPhoneWhileTheServiceIsAwayAndStartAgain(false);
}

TEST_F(CloudSaveTest, KeepingThisPhoneWhileTheServiceIsAwayAsksAgainWhereTheOtherPhoneSavedSince) {
    KeepThisPhoneWhileTheServiceIsAwayAndStartAgain(true);
}

TEST_F(CloudSaveTest, AKeyReadAsAnotherTypeLosesItsValueAndTheTaskFormsEndWithTheirReports) {
    SignInAs("anna", "g_ANNA");
    LaunchOn("anna");
    const Ref<DataPointSystem> points = Systems::Get<DataPointSystem>();
    // A save of the container waits out its batching.
    const auto until = [this](const Task<>& task) {
        RunUntil(
            "the report",
            [&] {
                game->Wait(1);
                return task.IsCompleted();
            },
            240);
    };

    points->SaveData("probe", std::string("text"));
    ASSERT_TRUE(points->PropertyExist("probe"));
    EXPECT_EQ(points->GetProperty<std::string>("probe")->Value(), "text");
    EXPECT_EQ(points->GetProperty<int>("probe"), nullptr) << "the text is dropped, not read as a number";
    RunUntil(
        "the text's deletion",
        [&] {
            game->Wait(1);
            return !points->PropertyExist("probe");
        },
        240);
    ASSERT_TRUE(points->GetProperty<int>("probe"));
    EXPECT_EQ(points->GetProperty<int>("probe")->Value(), 0);
    EXPECT_EQ(points->GetProperty("probe"), std::optional<KeyValueStore::Value>(0));

    const Task<> saved = points->SaveDataPointTask();
    until(saved);
    EXPECT_TRUE(saved.IsSucceeded());
    const Task<> container = points->SaveContainer(DataPointSystem::DATA_POINT_CONTAINER_NAME);
    until(container);
    EXPECT_TRUE(container.IsSucceeded());

    EXPECT_TRUE(points->ClearKeyAsync("never stored").IsCompleted());
    const Task<> cleared = points->ClearKeyAsync("probe");
    until(cleared);
    EXPECT_FALSE(points->PropertyExist("probe"));
}
