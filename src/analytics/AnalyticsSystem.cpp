/*
 * Takes events from the game to the analytics vendors and keeps the event groups' state in the
 * save. Load reads that state back and then runs Initialize, which starts the groups and replays
 * the events held since AwakeSystem; Save writes the state out again, over several frames if need
 * be. LogEvent and the DevToDev calls check a saved switch before anything is sent. The tester
 * flag and the DevToDev configuration sit in the engine, apart from the system.
 */
#include "analytics/AnalyticsSystem.h"

#include <fmt/format.h>

#include <chrono>

#include "analytics/AnalyticsSettings.h"
#include "analytics/HighValueUser.h"
#include "analytics/SavedParts.h"
#include "analytics/groups/AdEventsGroups.h"
#include "analytics/groups/AppsFlyerQaEventsGroup.h"
#include "analytics/groups/LaunchEventsGroups.h"
#include "analytics/groups/LoginEventsGroups.h"
#include "analytics/groups/ObjectiveEventsGroups.h"
#include "analytics/groups/RankEventsGroups.h"
#include "analytics/groups/RewardEventsGroups.h"
#include "analytics/groups/SessionEventsGroup.h"
#include "analytics/groups/SimplifiedEventsGroups.h"
#include "analytics/groups/SocialEventsGroups.h"
#include "analytics/groups/StoreEventsGroups.h"
#include "analytics/groups/TesterEventsGroups.h"
#include "analytics/groups/TutorialEventsGroups.h"
#include "backend/game/DataPointSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/GainType.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowEvents.h"
#include "flow/GameFlowSystem.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "platform/analytics/DevToDevClient.h"
#include "save/SaveSystem.h"
#include "sdk/attribution/AttributionService.h"
#include "sdk/core/Core.h"
#include "sdk/firebase/FirebaseService.h"
#include "store/StoreEvents.h"

DESCRIBE(Analytics::AnalyticsSystem) { type.Base<GameSystem>(); }

namespace Analytics {

namespace {

// These two names are keys in the saved text. Load finds a part only under the name Save gave it,
// so changing a name here loses the state stored under the old one.
constexpr std::string_view StandardParametersKey = "StandardParameters";
constexpr std::string_view UserPropertiesKey = "FirebaseUserProperties";
// How long Save may work before it gives up a frame: 20 ms into a slice it goes on, 40 ms into it
// it waits for the next frame.
constexpr double SaveSliceMilliseconds = 34;

// What lives for the run rather than with the system.
struct RunState {
    AnalyticsSystem::UserFlag userFlag = AnalyticsSystem::UserFlag::User;
    // Empty until UpdateConfig first runs.
    std::optional<DevToDevClient::Configuration> config;
};

RunState& Run() { return Engine::Get<RunState>(); }

// The player's account id as the cloud save knows it; nothing before a login, when there is nobody to name.
std::string DevToDevUserIdNow() {
    const Ref<DataPointSystem> dataPoints = Systems::Find<DataPointSystem>();
    if (!dataPoints) return {};
    std::string id = dataPoints->GetUserId();
    // The placeholder becomes an empty text; sent as it is, it would look like one account shared
    // by everyone without a login.
    return id == "unassigned" ? std::string() : id;
}

double Milliseconds() {
    // The steady clock does not jump when the device's time is changed; its value means something
    // only as the difference between two readings.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Text for the log: true becomes True, a text stays itself and the number 3 becomes "3". The
// branches are chosen at compile time, because a number could not be returned as a string.
std::string Describe(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, bool>) {
                return held ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else {
                return fmt::format("{}", held);
            }
        },
        value);
}

// Logs and sends from one pass. With level 3 and paid true the log reads "[level, 3]" and "[paid,
// True]", while the client gets the number 3 and the word True. Absent parameters send the bare
// name; an empty list still takes the longer path and is sent as an empty list.
void LogEventDevToDev(std::string_view name, const std::optional<AnalyticsParameters>& parameters) {
    DevToDevClient& client = Engine::Get<DevToDevClient>();
    if (!parameters) {
        BridgeLog::Log(name, LogMessageType::ANALYTICS);
        return client.CustomEvent(name);
    }
    std::string line = std::string(name) + "\n";
    AnalyticsParameters sent;
    for (const auto& [key, value] : *parameters) {
        line += fmt::format("[{}, {}]\n", key, Describe(value));
        // The vendor takes integers, floating numbers and texts: a flag goes as its word.
        if (const bool* flag = std::get_if<bool>(&value)) {
            sent.emplace_back(key, std::string(*flag ? "True" : "False"));
        } else {
            sent.emplace_back(key, value);
        }
    }
    BridgeLog::Log(line, LogMessageType::ANALYTICS);
    client.CustomEvent(name, std::move(sent));
}

void LogEventFirebase(std::string_view name, const std::optional<AnalyticsParameters>& parameters) {
    const auto firebase = Core::GetService<Helvanta::Firebase::IFirebaseService>();
    // Only the SDK's service knows whether the player agreed to be counted: without it, before the SDK has started,
    // nothing may be collected.
    if (!firebase) {
        BridgeLog::Log(fmt::format("{} not sent: the Firebase service has not started", name),
                       LogMessageType::ANALYTICS);
        return;
    }
    if (!parameters) return firebase->LogEvent(std::string(name));
    Helvanta::Firebase::EventParameters converted;
    for (const auto& [key, value] : *parameters)
        converted[key] = std::visit(
            [](const auto& held) {
                using T = std::decay_t<decltype(held)>;
                // std::int64_t is long on some platforms and long long on others; the cast settles
                // on one type, so the choice of constructor does not depend on the platform.
                if constexpr (std::is_same_v<T, std::int64_t>) {
                    return Helvanta::Firebase::EventParameter(static_cast<long long>(held));
                } else {
                    return Helvanta::Firebase::EventParameter(held);
                }
            },
            value);
    firebase->LogEvent(std::string(name), converted);
}

}  // namespace

// Only makes the groups: Load fills them and Initialize starts them. Those two, Save and
// RemoveSystem all walk the list in this order.
AnalyticsSystem::AnalyticsSystem() {
    // In the order of the save's entries.
    _eventsGroups.push_back(std::make_unique<SimplifiedRankEventsGroup>());
    _eventsGroups.push_back(std::make_unique<SimplifiedMissionsReward>());
    _eventsGroups.push_back(std::make_unique<SimplifiedPurchaseItem>());
    _eventsGroups.push_back(std::make_unique<SimplifiedPurchaseIApp>());
    _eventsGroups.push_back(std::make_unique<SimplifiedAdRewardHandler>());
    _eventsGroups.push_back(std::make_unique<SimplifiedAbTestEventsGroup>());
    _eventsGroups.push_back(std::make_unique<LoginEventsGroupV2>());
    _eventsGroups.push_back(std::make_unique<PurchaseIapEventsGroupV2>());
    _eventsGroups.push_back(std::make_unique<PlayerRankUpEventsGroupV2>(false));
    _eventsGroups.push_back(std::make_unique<RankObjectiveEventsGroupV2>());
    _eventsGroups.push_back(std::make_unique<SeasonPassEventsGroupV2>());
    _eventsGroups.push_back(std::make_unique<VirtualCurrencySpendEventsGroupV2>());
    _eventsGroups.push_back(std::make_unique<AwardEventsGroupV2>());
    _eventsGroups.push_back(std::make_unique<AdWatchEventsGroupV2>());
    _eventsGroups.push_back(std::make_unique<DroneEventsGroup>(true));
    _eventsGroups.push_back(std::make_unique<ReferralEventsGroupV2>());
    _eventsGroups.push_back(std::make_unique<WindowEnterEventsGroupV2>());
    _eventsGroups.push_back(std::make_unique<ManagerEventsGroupV2>());
    _eventsGroups.push_back(std::make_unique<TutorialEventsGroupV2>());
    _eventsGroups.push_back(std::make_unique<LuckyWheelEventsGroupV2>());
    _eventsGroups.push_back(std::make_unique<TesterEventsGroupV2>());
    _eventsGroups.push_back(std::make_unique<AbTestEventsGroupV2>());
    // One group for each vendor: this one is built for Firebase, and a second one further down for
    // DevToDev.
    _eventsGroups.push_back(std::make_unique<GadsmeImpressionEventsGroup>(AnalyticsType::Firebase));
    // The group gets a reference to the system while this constructor is still running, so at that
    // point it can keep the reference but not count on a finished system.
    _eventsGroups.push_back(std::make_unique<LoadingEventsGroup>(*this));
    _eventsGroups.push_back(std::make_unique<AbEventsGroup>());
    _eventsGroups.push_back(std::make_unique<FirstLaunchEventsGroup>());
    _eventsGroups.push_back(std::make_unique<AdsEventsGroup>());
    _eventsGroups.push_back(std::make_unique<InAppEventsGroup>());
    _eventsGroups.push_back(std::make_unique<MissionsEventsGroup>());
    _eventsGroups.push_back(std::make_unique<RankEventsGroup>(true));
    _eventsGroups.push_back(std::make_unique<RankEventsGroup>(false));
    _eventsGroups.push_back(std::make_unique<TutorialEventsGroup>());
    _eventsGroups.push_back(std::make_unique<SessionEventsGroup>());
    _eventsGroups.push_back(std::make_unique<PurchaseItemEventsGroup>());
    _eventsGroups.push_back(std::make_unique<OpenStoreEventGroup>());
    _eventsGroups.push_back(std::make_unique<RateUsEventGroup>());
    _eventsGroups.push_back(std::make_unique<TimeWarpEventGroup>());
    _eventsGroups.push_back(std::make_unique<EventCompanyEnteredGameEvent>());
    _eventsGroups.push_back(std::make_unique<TesterEvent>());
    _eventsGroups.push_back(std::make_unique<DroneEventsGroup>(false));
    _eventsGroups.push_back(std::make_unique<CurrencyAccrualEventsGroup>());
    _eventsGroups.push_back(std::make_unique<IDFAEventsGroup>());
    _eventsGroups.push_back(std::make_unique<SubscriptionsEventsGroup>());
    _eventsGroups.push_back(std::make_unique<ReferralCodeGroup>());
    _eventsGroups.push_back(std::make_unique<LuckyWheelEventsGroup>());
    _eventsGroups.push_back(std::make_unique<GadsmeImpressionEventsGroup>(AnalyticsType::DevToDev));
    _eventsGroups.push_back(std::make_unique<SeasonPassEventsGroup>());
    _eventsGroups.push_back(std::make_unique<AppsFlyerQaEventsGroup>());
}

AnalyticsSystem::~AnalyticsSystem() { EndLife(); }

void AnalyticsSystem::AwakeSystem() {
    // With a company at hand the configuration is made before Start below reads it; otherwise it
    // is made when the company arrives, and again at each later change.
    if (Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()) {
        UpdateConfig();
    } else {
        EventsManager::AddListener<AssemblyCompanyChangedGameEvent>([this] { UpdateConfig(); }, _disposables);
    }
    Engine::Get<DevToDevClient>().Start(GameSettings::GetSetting<AnalyticsSettings>()->DevToDevAndroidConfig.AppKey(),
                                        Run().config);
    // These events can be sent before the groups listen. Replay reaches only handlers registered
    // for exactly the same type, so a type added here needs a handler as well, or its events are
    // dropped.
    HoldUntilInitialized<InAppFailEvent>();
    HoldUntilInitialized<InAppNotFinalizedEvent>();
    HoldUntilInitialized<MaintenanceErrorOccured>();
    HoldUntilInitialized<AbTestAssignError>();
    Engine::Get<AnalyticsJournal>().StartUploading();
}

template <class T>
void AnalyticsSystem::HoldUntilInitialized() {
    EventsManager::AddListener<T>(
        [this](const T& event) {
            // The event is copied because it need not outlive this call. Once the groups have
            // started they hear events for themselves, and nothing more is held.
            if (!_didInitializeGroups) _held.push_back({typeid(T), std::make_shared<T>(event)});
        },
        _disposables);
}

void AnalyticsSystem::UpdateConfig() {
    const Ref<AssemblyCompany> company = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
    // The configuration is replaced as a whole, so the level and the user id are those of this
    // moment; a later login shows only after this method runs again. Without a company the level
    // is 0.
    Run().config = DevToDevClient::Configuration{
        .applicationVersion = Systems::Get<GameFlowSystem>()->GameVersion(),
        .logLevel = 5,
        .trackingAvailability = 1,
        .currentLevel = company ? company->PrestigeLevel() : 0,
        .userId = DevToDevUserIdNow(),
    };
}

void AnalyticsSystem::RemoveSystem() {
    // Set first, so that TrackEvent ignores whatever is logged while the parts below are being
    // disposed of.
    _removed = true;
    _disposables.Clear();
    // Both sets of parameters are missing if neither Load nor Initialize has run.
    if (_standardParameters) _standardParameters->Dispose();
    if (_firebaseUserProperties) _firebaseUserProperties->Dispose();
    for (const auto& group : _eventsGroups) group->Dispose();
}

void AnalyticsSystem::LoadPart(std::string_view name, const std::string& text,
                               const std::function<void(std::string_view)>& load) {
    // Each part is read under its own guard, so one that throws does not keep the others from
    // loading.
    try {
        load(text);
    } catch (const std::exception& error) {
        // The part keeps its defaults; its old text stays in the save until the next one replaces it.
        BridgeLog::LogError(
            fmt::format("Analytics: the saved {} cannot be read ({}); it starts afresh.", name, error.what()),
            LogMessageType::ANALYTICS);
    }
}

void AnalyticsSystem::Load() {
    if (_isLoaded) return;
    // Set before the reading, so a second call returns at once even if this one met a save it
    // could not read.
    _isLoaded = true;
    if (!_standardParameters) _standardParameters = std::make_unique<StandardParameters>();
    if (!_firebaseUserProperties) _firebaseUserProperties = std::make_unique<FirebaseUserProperties>();

    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    std::string stored;
    // Without a stored text the parts keep their defaults, and Initialize below still runs.
    if (save->LoadString(PrefsKeysEnum::Analytics, stored)) {
        SavedParts parts;
        try {
            parts = SavedParts::FromText(stored);
        } catch (const std::exception& error) {
            // When FromText throws, the assignment has not happened and parts is still empty, so
            // the lookups below find nothing and the groups start with their defaults.
            save->SetAsideUnreadable(PrefsKeysEnum::Analytics, error);
        }
        if (const std::string* text = parts.Find(StandardParametersKey))
            LoadPart(StandardParametersKey, *text,
                     [this](std::string_view part) { _standardParameters->Deserialize(part); });
        if (const std::string* text = parts.Find(UserPropertiesKey))
            LoadPart(UserPropertiesKey, *text,
                     [this](std::string_view part) { _firebaseUserProperties->Deserialize(part); });
        for (const auto& group : _eventsGroups) {
            const std::string* text = parts.Find(group->Name());
            // A group's text may sit under its second name. Save uses Name() alone, so the next
            // save puts the state under the first name.
            if (!text && !group->FallbackName().empty()) text = parts.Find(group->FallbackName());
            if (!text) continue;
            BridgeLog::Log(group->Name(), LogMessageType::GENERAL);
            LoadPart(group->Name(), *text, [&group](std::string_view part) { group->Deserialize(part); });
        }
        // What was read stands in for a part until it saves afresh.
        _lastSaved = std::move(parts);
    }
    Initialize();
}

void AnalyticsSystem::Initialize() {
    // Initialize can run without Load, which is why it makes the missing parameters itself; a
    // second call ends here and starts nothing twice.
    if (_didInitializeGroups) return;
    if (!_standardParameters) _standardParameters = std::make_unique<StandardParameters>();
    _standardParameters->Initialize();
    if (!_firebaseUserProperties) _firebaseUserProperties = std::make_unique<FirebaseUserProperties>();
    try {
        _firebaseUserProperties->Initialize();
    } catch (const std::exception& error) {
        BridgeLog::LogError(fmt::format("Analytics: the user properties did not start: {}", error.what()),
                            LogMessageType::ANALYTICS);
    }
    for (const auto& group : _eventsGroups) {
        // A group that throws is logged and left behind, and the rest still start.
        try {
            group->Initialize();
        } catch (const std::exception& error) {
            BridgeLog::LogError(fmt::format("Analytics: {} did not start: {}", group->Name(), error.what()),
                                LogMessageType::ANALYTICS);
        }
    }
    // From here on Save may write, and new events are no longer held, so the replay below cannot
    // queue the events its own handlers send.
    _didInitializeGroups = true;
    // The first-day prediction is made from now on, whether or not an event has been counted yet.
    Systems::Get<AHighValueUserAnalyzer>();
    // What came before the groups listened goes to them alone: the rest of the game heard it when it happened.
    for (const Held& held : std::exchange(_held, {}))
        for (const HeldHandler& handler : _heldHandlers)
            if (handler.type == held.type) handler.handle(held.event.get());
}

Task<> AnalyticsSystem::CheckForSaveFrameSkip() {
    // A simulated run must repeat exactly, so it never gives up a frame for the machine's speed.
    if (Milliseconds() - _saveSliceStart < SaveSliceMilliseconds || Engine::Options().simulatedClock) co_return;
    co_await NextFrame();
    // The slice starts anew after the wait; otherwise each later check would find the limit
    // already passed and give up another frame.
    _saveSliceStart = Milliseconds();
}

Task<> AnalyticsSystem::Save() {
    // Before Initialize the parameters may not exist, and the groups may hold only defaults, which
    // would overwrite the stored state.
    if (!_didInitializeGroups) co_return;
    _saveSliceStart = Milliseconds();
    SavedParts parts;
    parts.Add(StandardParametersKey, [this] { return _standardParameters->Serialize(); }, _lastSaved);
    parts.Add(UserPropertiesKey, [this] { return _firebaseUserProperties->Serialize(); }, _lastSaved);
    co_await CheckForSaveFrameSkip();
    // Other code runs during the waits, so two parts may show the game at slightly different
    // moments; each single part is taken without a break.
    for (std::size_t i = 0; i < _eventsGroups.size(); ++i) {
        IEventsGroup& group = *_eventsGroups[i];
        if (parts.Add(group.Name(), [&group] { return group.Serialize(); }, _lastSaved))
            co_await CheckForSaveFrameSkip();
    }
    co_await CheckForSaveFrameSkip();
    const std::string text = parts.ToText();
    co_await CheckForSaveFrameSkip();
    // Written in one piece once all the parts are in it: while the save waits between frames, the
    // previous text stays in place.
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::Analytics, PrefsTypeEnum::Analytics, text);
    // Moved only now, because ToText above still needed the parts; the next Save passes them to
    // Add as the earlier state.
    _lastSaved = std::move(parts);
}

DateTime AnalyticsSystem::GetFirstSessionDate() const {
    // A default DateTime until Load or Initialize has made the parameters.
    return _standardParameters ? _standardParameters->GetFirstSessionDate() : DateTime();
}

int AnalyticsSystem::GetTotalEventSessions() const {
    const auto* entries = FindGroup<EventCompanyEnteredGameEvent>();
    // -1 means that the group was not found, which keeps that case apart from a player with 0
    // sessions.
    return entries ? entries->TotalEventSessions() : -1;
}

bool AnalyticsSystem::DevToDevLogBlocked() {
    int removed = 0;
    // Only a loaded value of exactly 1 blocks; 0, 2 or nothing stored lets events through.
    if (Systems::Get<SaveSystem>()->LoadInt(PrefsKeysEnum::RemoveAnalytics, removed, 0) && removed == 1) {
        BridgeLog::Log("DTD Logs are blocked", LogMessageType::ANALYTICS);
        return true;
    }
    return false;
}

void AnalyticsSystem::LogEvent(AnalyticsType type, std::string_view name,
                               const std::optional<AnalyticsParameters>& parameters) {
    // The switch stops Firebase events too, whatever its name says, and a blocked event is not
    // counted for the prediction either, since TrackEvent comes after it.
    if (DevToDevLogBlocked()) return;
    TrackEvent(name, parameters);
    switch (type) {
        case AnalyticsType::DevToDev: LogEventDevToDev(name, parameters); break;
        case AnalyticsType::Firebase: LogEventFirebase(name, parameters); break;
    }
}

void AnalyticsSystem::TrackEvent(std::string_view name, const std::optional<AnalyticsParameters>& parameters) {
    const Ref<AnalyticsSystem> analytics = Systems::Find<AnalyticsSystem>();
    // With no system, or one already removed, the event goes uncounted, but LogEvent still sends
    // it to its vendor.
    if (!analytics || analytics->_removed) return;
    if (!analytics->_analyzer) analytics->_analyzer = Systems::Get<AHighValueUserAnalyzer>();
    analytics->_analyzer->EventTracker().TrackEvent(name, parameters);
}

// Gives back the very reference it received, so a call can be wrapped round the parameters of an
// event; they must live as long as the result is used.
const AnalyticsParameters& AnalyticsSystem::RefreshUserProperties(const AnalyticsParameters& parameters) {
    if (const Ref<AnalyticsSystem> analytics = Systems::Find<AnalyticsSystem>();
        analytics && analytics->UserProperties())
        analytics->UserProperties()->SetUserParameters();
    return parameters;
}

void AnalyticsSystem::LogEventAppsFlyer(std::string_view name, std::string_view value) {
    // The service may be absent; then nothing is sent and only the log line below is written.
    if (const auto attribution = Core::GetService<Helvanta::Attribution::IAttributionService>())
        attribution->SendEvent(std::string(name), {{"af_value", std::string(value)}});
    BridgeLog::Log(fmt::format("Log Apps Flyer custom event {}:{}", name, value), LogMessageType::ANALYTICS);
}

void AnalyticsSystem::CurrencyAccrual(int value, std::string_view currencyName, GainType gainType) {
    if (DevToDevLogBlocked()) return;
    DevToDevClient::AccrualType accrual{};
    // A gain of 50 as AdReward goes out as 50 Earned, and as Purchased it goes out as 50 Bought. A
    // gain type not named here returns before the log and the client, so it is not reported.
    switch (gainType) {
        case GainType::Earned:
        case GainType::Granted:
        case GainType::AdReward:
        case GainType::RedeemCode: accrual = DevToDevClient::AccrualType::Earned; break;
        case GainType::Purchased: accrual = DevToDevClient::AccrualType::Bought; break;
        default: return;
    }
    BridgeLog::Log(fmt::format("DevToDev CurrencyAccrual value {}, currencyName {}, accrualType {}", value,
                               currencyName, accrual == DevToDevClient::AccrualType::Earned ? "Earned" : "Bought"),
                   LogMessageType::ANALYTICS);
    Engine::Get<DevToDevClient>().CurrencyAccrual(currencyName, value, "defaultSource", accrual);
}

void AnalyticsSystem::InAppPurchase(std::string_view purchaseId, std::string_view purchaseType, int purchaseAmount,
                                    int purchasePrice, std::string_view purchaseCurrency) {
    if (DevToDevLogBlocked()) return;
    BridgeLog::Log(fmt::format("DevToDev InAppPurchase purchaseId {}, purchaseType {}, purchasePrice {}, "
                               "purchaseCurrency {}",
                               purchaseId, purchaseType, purchasePrice, purchaseCurrency),
                   LogMessageType::ANALYTICS);
    Engine::Get<DevToDevClient>().VirtualCurrencyPayment(purchaseId, purchaseType, purchaseAmount, purchasePrice,
                                                         purchaseCurrency);
}

void AnalyticsSystem::RealPayment(std::string_view transactionId, float price, std::string_view inAppName,
                                  std::string_view currencyCode) {
    if (DevToDevLogBlocked()) return;
    // The transaction id is the store's purchase token: it stays out of the log.
    BridgeLog::Log(fmt::format("DevToDev RealPayment transactionId (hidden, {} characters), price {}, inAppName {}, "
                               "currencyCode {}",
                               transactionId.size(), price, inAppName, currencyCode),
                   LogMessageType::ANALYTICS);
    Engine::Get<DevToDevClient>().RealCurrencyPayment(transactionId, static_cast<double>(price), inAppName,
                                                      currencyCode);
}

void AnalyticsSystem::LevelUp(int newLevel) {
    if (DevToDevLogBlocked()) return;
    BridgeLog::Log(fmt::format("DevToDev LevelUp {}", newLevel), LogMessageType::ANALYTICS);
    Engine::Get<DevToDevClient>().LevelUp(newLevel);
}

void AnalyticsSystem::LogStartSession() {
    // The start of a session is only logged here, as is its end below; the client is not called.
    if (!DevToDevLogBlocked()) BridgeLog::Log("DevToDev StartSession", LogMessageType::ANALYTICS);
}

void AnalyticsSystem::LogEndSession() {
    if (!DevToDevLogBlocked()) BridgeLog::Log("DevToDev EndSession", LogMessageType::ANALYTICS);
}

void AnalyticsSystem::SetDevToDevUserData(std::string_view key, std::string_view data) {
    if (!DevToDevLogBlocked()) Engine::Get<DevToDevClient>().SetUserData(key, std::string(data));
}

void AnalyticsSystem::SetUserFlagAsTester() {
    // The flag is set even when sending is blocked, so GetUserFlag answers Tester either way.
    Run().userFlag = UserFlag::Tester;
    if (!DevToDevLogBlocked()) Engine::Get<DevToDevClient>().SetUserData("Tester", true);
}

AnalyticsSystem::UserFlag AnalyticsSystem::GetUserFlag() { return Run().userFlag; }

std::optional<std::string> AnalyticsSystem::DevToDevUserId() {
    // No value means that no configuration has been made yet; an empty text means that it was made
    // while the player had no account id.
    if (!Run().config) return {};
    return Run().config->userId;
}

}  // namespace Analytics
