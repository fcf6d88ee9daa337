/*
 * Keeps the player's properties current at the analytics SDK and saves the facts behind them.
 * Initialize sets the once-a-run properties and starts the listeners; later refreshes come through
 * Merge or SetUserParameters, which read the live game systems, store the facts of the loaded
 * company kind in the saved data and send both kinds from there. Values pass through Data::Set to
 * Item::Set, which keeps them and sends them as text. Deserialize replaces the saved data as a
 * whole, so it has to come before Initialize, which fills the gaps and counts the session.
 */
#include "analytics/FirebaseUserProperties.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ads/IVideoAd.h"
#include "analytics/AnalyticsSystem.h"
#include "analytics/SimplifiedAnalyticsUtils.h"
#include "analytics/StoredJson.h"
#include "backend/time/TimeSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Log.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/values/BigValue.h"
#include "platform/Device.h"
#include "rewards/objectives/Objective.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "sdk/ads/Zyvik.h"
#include "sdk/attribution/AttributionService.h"
#include "sdk/core/Core.h"
#include "sdk/firebase/FirebaseService.h"

namespace Analytics {

namespace {

// Stands in for a value that is absent, and for a text property after a failed refresh.
constexpr std::string_view NotAssigned = "exception - not assigned";

// Indexed by the number of the Param, so the order here must match the enum: MainChips is 6 and
// finds the seventh row. The first text is the name sent to the SDK, the second becomes the item's
// Key.
constexpr std::pair<std::string_view, std::string_view> Names[] = {
    {"PlayerId", "player_id"},
    {"HardCurrency", "hard_currency"},
    {"MainSoftCurrency", "main_soft_currency"},
    {"EventSoftCurrency", "event_soft_currency"},
    {"MainResearchPoints", "main_research_points"},
    {"EventResearchPoints", "event_research_points"},
    {"MainChips", "main_chips"},
    {"EventChips", "event_chips"},
    {"FactoryName", "factory_name"},
    {"MainCompanyLevel", "main_company_level"},
    {"EventCompanyLevel", "event_company_level"},
    {"CompletedMissionsInRank", "completed_missions_in_rank"},
    {"TotalTimeInGame", "total_time_in_game"},
    {"SessionNumber", "session_number"},
    {"TotalAdsWatched", "total_ads_watched"},
    {"DeviceId", "device_id"},
    {"IsSubscriber", "is_subscriber"},
    {"UserFlag", "user_flag"},
    {"FirstLaunchVersion", "first_launch_version"},
    {"InstallDate", "install_date"},
    {"SeasonId", "season_id"},
    {"AppsFlyerId", "appsflyer_id"},
};

// Null while no company is loaded, so callers check the result.
Ref<AssemblyCompany> CurrentCompany() { return Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany(); }

std::string_view UserFlagName(AnalyticsSystem::UserFlag flag) {
    switch (flag) {
        case AnalyticsSystem::UserFlag::Tester: return "Tester";
        case AnalyticsSystem::UserFlag::Cheater: return "Cheater";
        // User and values outside the enum both end up here.
        default: return "User";
    }
}

}  // namespace

std::string_view FirebaseUserProperties::MemberName(Param name) { return Names[static_cast<int>(name)].first; }

// The SDK call takes text alone, so numbers are formatted here: 42 gives "42" and 2.5 gives "2.5".
// A text passes through unchanged.
std::string FirebaseUserProperties::ToText(const Value& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return std::string(NotAssigned);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else {
                return fmt::format("{}", held);
            }
        },
        value);
}

void FirebaseUserProperties::Item::Set(Value value) {
    Current = std::move(value);
    // An absent value becomes the error text before it is kept, so after a Set the item holds a
    // number or a text.
    if (std::holds_alternative<std::monostate>(Current)) SetExceptionValue();
    // The service is looked up at each send. Without it the value is still kept in Current but
    // goes nowhere.
    if (const auto firebase = Core::GetService<Helvanta::Firebase::IFirebaseService>())
        firebase->SetUserPropertyString(std::string(MemberName(Name)), ToText(Current));
}

// The error value keeps the type held before: an integer becomes the smallest int, a double the
// lowest double, and a text or an absent value the NotAssigned text. It changes Current alone and
// sends nothing.
void FirebaseUserProperties::Item::SetExceptionValue() {
    if (std::holds_alternative<int>(Current)) {
        Current = std::numeric_limits<int>::min();
    } else if (std::holds_alternative<double>(Current)) {
        Current = std::numeric_limits<double>::lowest();
    } else {
        Current = std::string(NotAssigned);
    }
}

FirebaseUserProperties::Data::Data() {
    // Items are created in enum order, because Set and Get use the Param as an index into this
    // list.
    for (std::size_t i = 0; i < std::size(Names); ++i)
        items.push_back({static_cast<Param>(i), std::string(Names[i].second), {}});
}

void FirebaseUserProperties::Data::Set(Param name, Value value) {
    items.at(static_cast<int>(name)).Set(std::move(value));
}

const FirebaseUserProperties::Value& FirebaseUserProperties::Data::Get(Param name) const {
    return items.at(static_cast<int>(name)).Current;
}

void FirebaseUserProperties::Data::SetExceptionValues() {
    for (Item& item : items) item.SetExceptionValue();
}

void FirebaseUserProperties::Initialize() {
    EventsManager::AddListener<AssemblyCompanyChangedGameEvent>(
        [this](const AssemblyCompanyChangedGameEvent& event) {
            // The event can come without a new company; the timers and the ad listener then stay
            // as they were.
            if (event.NewCompany) OnCompanyChanged(event.NewCompany->IsEvent());
        },
        _disposables);
    // These three facts describe the first session, so they are written only where the save has
    // none. An empty test group counts as none, and so does a version below 1, as the default is
    // 0.
    if (!_serializedData.FirstSessionStartTime)
        _serializedData.FirstSessionStartTime = Systems::Get<TimeSystem>()->GetCurrentTime();
    if (!_serializedData.FirstSessionAbTestGroup || _serializedData.FirstSessionAbTestGroup->empty())
        _serializedData.FirstSessionAbTestGroup = SimplifiedAnalyticsUtils::GetTestConfigurationString();
    if (_serializedData.FirstLaunchVersion < 1)
        _serializedData.FirstLaunchVersion = SimplifiedAnalyticsUtils::GetCurrentVersionInt();

    const auto firebase = Core::GetService<Helvanta::Firebase::IFirebaseService>();
    const std::optional<std::string> playerId = firebase ? firebase->AppInstanceId() : std::nullopt;
    BridgeLog::Log("FirebaseUserProperties PlayerId: " + playerId.value_or(""), LogMessageType::GAME_LOOP);

    // From here on SetUserParameters has something to fill; before this it returns at once.
    _paramData.emplace();
    // Without an id an absent Value is passed, which Item::Set turns into the error text.
    _paramData->Set(Param::PlayerId, playerId ? Value(*playerId) : Value());
    _paramData->Set(Param::SessionNumber, SessionNumber());
    _paramData->Set(Param::DeviceId, Device::UniqueIdentifier());
    const Ref<AnalyticsSystem> analytics = Systems::Find<AnalyticsSystem>();
    // Taken from the standard parameters, not from the version kept in this object's own data; 0
    // when they are not there.
    _paramData->Set(Param::FirstLaunchVersion,
                    analytics && analytics->Parameters() ? analytics->Parameters()->FirstLaunchVersion() : 0);
    _paramData->Set(Param::InstallDate, InstallDate());
    if (Zyvik::InitializationComplete()) {
        _paramData->Set(Param::AppsFlyerId, AppsFlyerID());
    } else {
        // The attribution id is set later, when the SDK reports its start. The handler ends its
        // own subscription, so it sets the property once.
        _attributionStarted = Zyvik::InitializationStartEvent().Subscribe([this] {
            _attributionStarted.Dispose();
            _paramData->Set(Param::AppsFlyerId, AppsFlyerID());
        });
    }
    // A company loaded before the listener above was added would go unnoticed until the next
    // change, so its timer and ad listener are started here.
    if (const Ref<AssemblyCompany> company = CurrentCompany()) OnCompanyChanged(company->IsEvent());
}

// Lets one of the two timers run at a time, by the kind of the loaded company. Watched videos are
// counted only in a main company, since the event branch returns before the listener is added.
void FirebaseUserProperties::OnCompanyChanged(bool isEvent) {
    // Drops the listener of the previous company first; otherwise going from one main company to
    // another would count each video twice.
    _companyDisposables.Clear();
    if (isEvent) {
        _serializedData.EventCompanyTimer.Resume();
        _serializedData.MainCompanyTimer.Pause();
        return;
    }
    _serializedData.EventCompanyTimer.Pause();
    _serializedData.MainCompanyTimer.Resume();
    EventsManager::AddListener<VideoWatchedWithSuccessGameEvent>([this] { ++_serializedData.TotalAds; },
                                                                 _companyDisposables);
}

// Writes the live figures into the saved facts of the loaded kind, then sends both kinds from the
// saved facts. In an event with 500 coins, EventSoftCurrency becomes 500 while MainSoftCurrency
// goes out as it was when the main company was last refreshed.
void FirebaseUserProperties::SetUserParameters() {
    if (!_paramData) return;
    try {
        // Between a restart's teardown and the next club (the save conflict's window may open over that loading
        // screen, and every window reports itself) there is no club to describe: the properties keep what they last
        // said.
        const Ref<AssemblyCompany> company = CurrentCompany();
        if (!company) return;
        const bool event = company->IsEvent();
        AnalyticsSerializedData& saved = _serializedData;
        const double coins = RoundToVisible(company->SoftCurrency.Value().mainValue);
        const int research = company->ResearchPoints.Value();
        const int rank = company->PrestigeLevel();
        (event ? saved.EventSoftCurrency : saved.MainSoftCurrency) = coins;
        _paramData->Set(Param::MainSoftCurrency, saved.MainSoftCurrency);
        _paramData->Set(Param::EventSoftCurrency, saved.EventSoftCurrency);
        (event ? saved.EventResearchPoints : saved.MainResearchPoints) = research;
        _paramData->Set(Param::MainResearchPoints, saved.MainResearchPoints);
        _paramData->Set(Param::EventResearchPoints, saved.EventResearchPoints);
        // In an event the token count is recorded as 0 and the main count keeps its last value;
        // the wheel's currency is read only in a main company.
        if (event) {
            saved.EventTokens = 0;
        } else {
            saved.MainTokens = GameSettings::GetSetting<WheelOfFortunePlayerData>()->TokenCurrency.Value();
        }
        _paramData->Set(Param::MainChips, saved.MainTokens);
        _paramData->Set(Param::EventChips, saved.EventTokens);
        _paramData->Set(Param::FactoryName, company->CompanyNameLoca());
        (event ? saved.EventCompanyLevel : saved.MainCompanyLevel) = rank;
        _paramData->Set(Param::MainCompanyLevel, saved.MainCompanyLevel);
        _paramData->Set(Param::EventCompanyLevel, saved.EventCompanyLevel);
        _paramData->Set(Param::HardCurrency, GameSettings::GetSetting<PlayerInventory>()->HardCurrency.Value());
        _paramData->Set(Param::CompletedMissionsInRank, CompletedMissionsInRank());
        _paramData->Set(Param::TotalTimeInGame, TotalTimeInGame());
        _paramData->Set(Param::TotalAdsWatched, saved.TotalAds);
        _paramData->Set(Param::IsSubscriber, SimplifiedAnalyticsUtils::GetIsPlayerSubscriber());
        _paramData->Set(Param::UserFlag, std::string(UserFlagName(AnalyticsSystem::GetUserFlag())));
        const auto& season = Systems::Get<SeasonPassSystem>()->CurrentInstance();
        // Comes last in the block, so without a season the properties above have already been sent
        // when the handler below runs.
        if (!season) throw std::runtime_error("there is no current season");
        _paramData->Set(Param::SeasonId, season->Id());
    } catch (const std::exception& error) {
        BridgeLog::LogError(fmt::format("FirebaseUserProperties: {}", error.what()), LogMessageType::ANALYTICS);
        _paramData->SetExceptionValues();
    }
}

// Returns the very reference it was given, so the result lives only as long as the caller's
// parameters.
const AnalyticsParameters& FirebaseUserProperties::Merge(const AnalyticsParameters& other) {
    SetUserParameters();
    return other;
}

// The first call in a run raises the saved total and later calls return the same number. The flag
// is not saved, so the next run counts again: a saved 4 gives 5 throughout this run.
int FirebaseUserProperties::SessionNumber() {
    if (!_numSessionsIncreased) {
        ++_serializedData.TotalSessions;
        _numSessionsIncreased = true;
    }
    return _serializedData.TotalSessions;
}

// Packs the date as year, month and day with two digits each: 7 March 2024 gives 24 * 10000 + 3 *
// 100 + 7 = 240307.
int FirebaseUserProperties::InstallDate() const {
    const DateTime first = _serializedData.FirstSessionStartTime.value_or(DateTime());
    return first.Year() % 100 * 10000 + first.Month() * 100 + first.Day();
}

// Without the service this is an empty text, not an absent value, so it does not turn into the
// error text.
std::string FirebaseUserProperties::AppsFlyerID() const {
    const auto attribution = Core::GetService<Helvanta::Attribution::IAttributionService>();
    return attribution ? attribution->UniqueDeviceId() : std::string();
}

// Adds up both kinds of company, whichever timer is running now.
std::string FirebaseUserProperties::TotalTimeInGame() {
    return SimplifiedAnalyticsUtils::TimeSpanToInterval(_serializedData.MainCompanyTimer.GetTimeSpan() +
                                                        _serializedData.EventCompanyTimer.GetTimeSpan());
}

int FirebaseUserProperties::CompletedMissionsInRank() const {
    int completed = 0;
    // The list can hold null entries, which are skipped.
    for (const auto& objective : Systems::Get<ObjectiveSystem>()->AllPrestigeObjectives)
        if (objective && objective->IsCompleted()) ++completed;
    return completed;
}

std::string FirebaseUserProperties::Serialize() {
    AnalyticsSerializedData& saved = _serializedData;
    // Both timers are brought up to date before they are written, so the stretch now running is
    // part of the save.
    saved.EventCompanyTimer.UpdateTimeSpan();
    saved.MainCompanyTimer.UpdateTimeSpan();
    StoredJson::Json json = StoredJson::Json::object();
    // The two optional facts are left out while unset; Deserialize then leaves them unset too, and
    // Initialize fills them.
    if (saved.FirstSessionStartTime) json["FirstSessionStartTime"] = StoredJson::FromDate(*saved.FirstSessionStartTime);
    if (saved.FirstSessionAbTestGroup) json["FirstSessionAbTestGroup"] = *saved.FirstSessionAbTestGroup;
    json["TotalAds"] = saved.TotalAds;
    // The timer gives its state as JSON text. Parsing it nests it as an object rather than as a
    // quoted string, and Deserialize turns it back into text with dump.
    json["EventCompanyTimer"] = StoredJson::Json::parse(saved.EventCompanyTimer.ToJson());
    json["MainCompanyTimer"] = StoredJson::Json::parse(saved.MainCompanyTimer.ToJson());
    json["TotalSessions"] = saved.TotalSessions;
    json["FirstLaunchVersion"] = saved.FirstLaunchVersion;
    json["MainSoftCurrency"] = saved.MainSoftCurrency;
    json["EventSoftCurrency"] = saved.EventSoftCurrency;
    json["MainResearchPoints"] = saved.MainResearchPoints;
    json["EventResearchPoints"] = saved.EventResearchPoints;
    json["MainCompanyLevel"] = saved.MainCompanyLevel;
    json["EventCompanyLevel"] = saved.EventCompanyLevel;
    json["MainTokens"] = saved.MainTokens;
    json["EventTokens"] = saved.EventTokens;
    return json.dump();
}

void FirebaseUserProperties::Deserialize(std::string_view text) {
    const StoredJson::Json json = StoredJson::ParseObject(text);
    // Everything is read into a local copy that replaces the facts only at the end, so text that
    // throws halfway leaves the present ones untouched. A key written by Serialize needs its
    // counterpart here.
    AnalyticsSerializedData data;
    if (const auto* first = StoredJson::Find(json, "FirstSessionStartTime"))
        data.FirstSessionStartTime = StoredJson::ToDate(*first);
    if (const auto* group = StoredJson::Find(json, "FirstSessionAbTestGroup"))
        data.FirstSessionAbTestGroup = group->get<std::string>();
    data.TotalAds = StoredJson::Int(json, "TotalAds");
    if (const auto* timer = StoredJson::Find(json, "EventCompanyTimer"))
        data.EventCompanyTimer = InGameTimer::FromJson(timer->dump());
    if (const auto* timer = StoredJson::Find(json, "MainCompanyTimer"))
        data.MainCompanyTimer = InGameTimer::FromJson(timer->dump());
    data.TotalSessions = StoredJson::Int(json, "TotalSessions");
    data.FirstLaunchVersion = StoredJson::Int(json, "FirstLaunchVersion");
    data.MainSoftCurrency = StoredJson::Double(json, "MainSoftCurrency");
    data.EventSoftCurrency = StoredJson::Double(json, "EventSoftCurrency");
    data.MainResearchPoints = StoredJson::Int(json, "MainResearchPoints");
    data.EventResearchPoints = StoredJson::Int(json, "EventResearchPoints");
    data.MainCompanyLevel = StoredJson::Int(json, "MainCompanyLevel");
    data.EventCompanyLevel = StoredJson::Int(json, "EventCompanyLevel");
    data.MainTokens = StoredJson::Int(json, "MainTokens");
    data.EventTokens = StoredJson::Int(json, "EventTokens");
    _serializedData = std::move(data);
}

// The listeners hold a pointer to this object, so they have to be gone before it is destroyed.
void FirebaseUserProperties::Dispose() {
    _disposables.Clear();
    _companyDisposables.Dispose();
    _attributionStarted.Dispose();
}

}  // namespace Analytics
