// What the game does once per start, before any company loads.

#include "ads/InterstitialsSystem.h"
#include "ads/VideoAdFactory.h"
#include "analytics/AnalyticsSystem.h"
#include "backend/game/DataPointSystem.h"
#include "backend/game/GameCenterServicesSystem.h"
#include "backend/game/PlayFabDataPointSystem.h"
#include "backend/game/PlayFabLoginSystem.h"
#include "backend/plugins/PluginManagerFacade.h"
#include "backend/time/TimeSystem.h"
#include "config/FirebaseRemoteConfigSystem.h"
#include "config/RemoteConfigSettings.h"
#include "config/RemoteConfigSystem.h"
#include "config/abtest/AAbTestSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/async/ScopeExit.h"
#include "events/season/SeasonPassConflictResolveSystem.h"
#include "flow/DeepLinksSystem.h"
#include "flow/GameFlowErrors.h"
#include "flow/GameFlowSystem.h"
#include "flow/loading/LoadingProgressSystem.h"
#include "flow/loading/StartUpErrors.h"
#include "flow/preload/APreloadSystem.h"
#include "flow/saving/SaveCheck.h"
#include "framework/extensions/TaskExtensions.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/referrals/ReferralSystem.h"
#include "save/SaveSystem.h"
#include "sdk/ads/Zyvik.h"
#include "sdk/core/Core.h"
#include "ui/localization/AdditionalFontsSettings.h"
#include "ui/localization/Localize.h"
#include "ui/window/BackButtonSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

// The limit covers InitCore alone. The Preload that runs beside it has no limit here, and WhenAll
// waits for both.
constexpr int CoreInitLimitMilliseconds = 10'000;

void Trace(std::string_view message) { BridgeLog::Log(message, LogMessageType::GAME_FLOW); }

// The caps rise from 35 to 70 through the steps below, and gameplay loading goes on from 80, so a
// new step needs a cap between those of its neighbours.
void Stage(int cap, std::string_view caption) {
    Systems::Get<LoadingProgressSystem>()->StartNextLoadingStage(cap, caption);
}

// Sound effects stay at volume 0 from here until gameplay loading calls RestoreSavedSFXVolume,
// once the company has loaded.
void CoverTheScreen() {
    Screen::SetNeverSleep(true);
    Trace("Set screen sleep timeout: Never Sleep");
    GameSettings::GetSetting<AdditionalFontsSettings>()->TryLoadLanguageFont(Localize::UsedLanguageString());
    Systems::Get<BrintAudioSystem>()->SetSFXVolume(0, false);
    Trace("Preload Init");
    const Ref<CanvasUISystem> windows = Systems::Get<CanvasUISystem>();
    // Closing comes before OpenSplash, so that the sweep cannot take the new splash with it.
    windows->CloseAll(true, false, true);
    windows->OpenSplash(*GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate());
}

// Play begins with the main club's balance: its download goes out while the consent is awaited, once the tests have
// chosen which balance it is.
void DownloadBalanceAhead() {
    // The main company's template is used even if an event is opened later. Without a remote
    // config in its settings nothing is requested. The steps do not wait for the download:
    // LoadRemoteConfig awaits its own load during gameplay loading.
    const Ref<AssemblyCompany> main = GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate();
    if (const Ref<RemoteConfigSettings> balance = main->Settings()->RemoteConfig.Get())
        Systems::Get<RemoteConfigSystem>()->DownloadAhead(*main, *balance);
}

}  // namespace

// Runs the steps as a task of their own, then hands over to gameplay loading. Only a
// GameFlowErrorException is handled here; any other exception passes through and skips the state
// change too.
Task<> GameFlowSystem::InitPreLoading() {
    const Task<> steps = RunPreloadingSteps();
    // A restart must not leave the steps of this run going beside its own.
    const ScopeExit stopSteps([steps] { steps.Stop(); });
    try {
        co_await steps;
    } catch (const GameFlowErrorException& error) {
        // After a failure the flow stays in its present state: the return skips both the clearing
        // of the loading layer and the move to LOADING_GAMEPLAY.
        StartUpErrors::Handle(error, this);
        co_return;
    }
    Systems::Get<CanvasUISystem>()->GetLayer(UILayerEnum::Loading)->RemoveAll();
    // Leaving the preloading state ends the subscription held for it, so this stands last, after
    // the layer has been cleared.
    _states.ChangeState(Enum::Name(GameStateEnum::LOADING_GAMEPLAY));
}

// A restart runs these again, so each must bear a service that is already up.
Task<> GameFlowSystem::RunPreloadingSteps() {
    CoverTheScreen();
    // The analytics hears the loading from its first step: what is reported before gameplay waits for its groups.
    Systems::Get<Analytics::AnalyticsSystem>();
    DeepLinksSystem::CurrentInstance().Start();
    Systems::Get<BackButtonSystem>();
    // It must hear how a conflict between the saves is decided, which the data layer may do as it starts.
    Systems::Get<SeasonPassConflictResolveSystem>();
    // The flag is only logged here: the steps below run in the same order either way.
    if (Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::ForceOfflineMode) == 1) Trace("Loading OFFLINE MODE!");

    Stage(35, "loading_services");
    // The same error code that InitCore throws when the start fails, so slowness and failure reach
    // StartUpErrors through one catch.
    const GameFlowErrorException tooSlow(GameFlowErrors::CoreInitError);
    co_await WhenAll(TaskExtensions::CancelAfter(InitCore(), CoreInitLimitMilliseconds, tooSlow),
                     Systems::Get<APreloadSystem>()->Preload());
    Stage(45, "loading_services");
    // Registered well before GameServicesLogin runs at stage 51, so that the events of that login
    // find their listeners.
    Systems::Get<GameCenterServicesSystem>()->RegisterLoginEvents();
    Zyvik::StartZyvik();

    Stage(47, "loading_sync");
    const Ref<PluginManagerFacade> plugins = Systems::Get<PluginManagerFacade>();
    // The plugin manager is started here because the next stage calls its InitializeInApps and
    // RequireUpdate.
    co_await WhenAll(Systems::Get<TimeSystem>()->SetServerTime(), plugins->StartPluginManager());
    VideoAdFactory::CreateAd();

    Stage(50, "loading_firebase");
    co_await WhenAll(plugins->InitializeInApps(), Systems::Get<FirebaseRemoteConfigSystem>()->Initialize());
    GameSettings::GetSetting<Localize>()->Init();
    // A required update holds the loading at this dialog until its task ends; otherwise the steps
    // go straight on.
    if (bool isForced = false; plugins->RequireUpdate(isForced))
        co_await Systems::Get<CanvasUISystem>()->OpenUpdateDialog(isForced);

    Stage(51, "loading_online");
    co_await Systems::Get<GameCenterServicesSystem>()->GameServicesLogin();
    Stage(52, "loading_online");
    co_await Systems::Get<PlayFabLoginSystem>()->LoginAsync();
    Stage(53, "loading_online");
    // The container's configuration is updated after the login and before InitDataPoint starts the
    // data layer.
    Systems::Get<PlayFabDataPointSystem>()->UpdatePlayfabDataContainerConfig();
    const Ref<DataPointSystem> cloud = Systems::Get<DataPointSystem>();
    co_await cloud->InitDataPoint();
    Stage(54, "loading_online");
    co_await cloud->AliasDataPoint();
    co_await cloud->AliasGameServices();
    Stage(55, "loading_online - await consent");
    co_await plugins->AwaitConsentIfRequired();
    if (GameSettings::GetSetting<StartUpSettings>()->askTrackingPermission) co_await TryAwaitIdfa();
    Stage(57, "loading_online - remote config");
    Systems::Get<InterstitialsSystem>()->InitializeRemoteConfig();
    Stage(58, "loading_online - referral system");
    co_await Systems::Get<ReferralSystem>()->Initialize();
    Stage(59, "loading_online - save check");
    // Runs after the data layer has started, since that may change which save is in use.
    // InitGameplay runs the check again before it reads the player's data.
    co_await SaveCheck::Run();
    Stage(60, "loading_online - abTest system");
    co_await Systems::Get<IAbTestSystem>()->InitializeAvailableTests();
    DownloadBalanceAhead();

    Stage(70, "loading_consent");
    const double consentAskedAt = Time::RealTime();
    // The second wait for consent; the first was at stage 55. The time logged covers this one
    // only: asked at 12.0 and answered at 14.5, it logs 2.5, however long the first took.
    co_await plugins->AwaitConsentIfRequired();
    BridgeLog::Log(fmt::format("Await consent time {}", Time::RealTime() - consentAskedAt),
                   LogMessageType::LOADING_TIMES);
    CheckSavedInApps();
}

// Has three ways through: the SDK is up and nothing is awaited, a start is under way and is
// joined, or this call begins one. The caller's time limit counts from this call, even when it
// joins an earlier start.
Task<> GameFlowSystem::InitCore() {
    const double startedAt = Time::RealTime();
    Trace("Core Init check");
    if (Core::IsInitialized()) {
        Trace("Core Init - Already Done");
    } else {
        // Both signals are listened for before Initialize is called, so an outcome that arrives
        // during that call is not missed.
        const Task<int> outcome =
            WhenAny(NextValue(Core::InitializationSucceeded()), NextValue(Core::InitializationFailed()));
        Trace(Core::IsInitializing() ? "Core Init - initialization in progress " : "Core Init - Start initialization ");
        if (!Core::IsInitializing()) Core::Initialize();
        // WhenAny gives the position of the task that ended first: 0 is InitializationSucceeded, 1
        // is InitializationFailed.
        if (co_await outcome != 0) {
            Trace("Core Init - FAIL");
            throw GameFlowErrorException(GameFlowErrors::CoreInitError);
        }
        Trace("Core Init - Done");
    }
    // AnnounceReady later sends this with GameplayLoadedGameEvent. A failed start throws before
    // this line and leaves the former value; a restart with the SDK already up overwrites it with
    // a time near zero.
    _coreInitTime = TimeSpan::FromSeconds(Time::RealTime() - startedAt);
    BridgeLog::Log(fmt::format("Core initialization time {}", _coreInitTime.TotalSeconds()),
                   LogMessageType::LOADING_TIMES);
}
