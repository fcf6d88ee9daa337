// How a company comes into play and leaves it: at the start, after a rank-up, and to and from an event.

#include "ads/InterstitialsSystem.h"
#include "analytics/AnalyticsSystem.h"
#include "backend/game/DataPointSystem.h"
#include "backend/game/NetworkSystem.h"
#include "backend/game/ScoreSystem.h"
#include "backend/notifications/ALocalNotificationsSystem.h"
#include "backend/notifications/NotificationsSystem.h"
#include "backend/plugins/PluginManagerFacade.h"
#include "backend/time/TimeSystem.h"
#include "config/RemoteConfigParser.h"
#include "config/RemoteConfigSettings.h"
#include "config/RemoteConfigSystem.h"
#include "config/abtest/AAbTestSystem.h"
#include "config/variants/AssemblyPanelVersionSystem.h"
#include "config/variants/BoosterVersionSystem.h"
#include "economy/boosters/BoosterSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/stats/PlayerStats.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/systems/OfflineGainSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "events/company/TimedEventCompanySystem.h"
#include "events/season/SeasonPassSystem.h"
#include "flow/DeepLinksSystem.h"
#include "flow/GameFlowSystem.h"
#include "flow/RequireUpdateSystem.h"
#include "flow/loading/InitialLoading.h"
#include "flow/loading/LoadingProgressSystem.h"
#include "flow/preload/APreloadSystem.h"
#include "flow/saving/GameStateSaver.h"
#include "flow/saving/PeriodicSaveSystem.h"
#include "flow/saving/SaveCheck.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/codes/RedeemCodeSystem.h"
#include "rewards/compensation/CompensationSystem.h"
#include "rewards/gifts/GiftsForAdsSystem.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "save/SaveSystem.h"
#include "store/deals/StoreItemsPicker.h"
#include "store/offers/SpecialOfferSystem.h"
#include "store/purchases/IStoreFacade.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "ui/binding/BindingSettings.h"
#include "ui/currency/AnimatedCurrencySystem.h"
#include "ui/hud/bottom/BottomHud.h"
#include "ui/hud/top/TopHudView.h"
#include "ui/messages/MessagingSystem.h"
#include "ui/registered/RegisteredElementsSystem.h"
#include "ui/screen/ScreenAreaSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "world/audio/BrintAudioSystem.h"
#include "world/audio/EnviroSoundsSystem.h"
#include "world/input/CameraSystem.h"
#include "world/input/InputSystem.h"
#include "world/quality/QualitySystem.h"
#include "world/theme/IEventSpecialOfferRenderSystem.h"
#include "world/theme/IWaterSystem.h"

namespace {

void Stage(int cap, std::string_view caption = "loading_config") {
    Systems::Get<LoadingProgressSystem>()->StartNextLoadingStage(cap, caption);
}

// The time logged runs from the start of the configuration stage.
Task<> LoadRemoteConfig(Ref<AssemblyCompany> companyTemplate, double startedAt) {
    RemoteConfigParser::LoadBundled(*companyTemplate);
    const Ref<RemoteConfigSettings> config = companyTemplate->Settings()->RemoteConfig.Get();
    if (config && config->AutomaticallyDownloadConfig())
        co_await Systems::Get<RemoteConfigSystem>()->LoadRemoteConfig(companyTemplate, config, true);
    BridgeLog::Log(fmt::format("Download remaining configs time {}", Time::RealTime() - startedAt),
                   LogMessageType::LOADING_TIMES);
}

void LoadPlayerData(const AssemblyCompany& companyTemplate) {
    Stage(84);
    GameSettings::GetSetting<PlayerInventory>()->LoadData();

    Stage(85);
    GameSettings::GetSetting<WheelOfFortunePlayerData>()->LoadData();

    Stage(86);
    GameSettings::GetSetting<PlayerStats>()->LoadData(companyTemplate);
    GameSettings::GetSetting<BoosterSettings>()->LoadData();
}

void RaiseTheCurtain(const AssemblyCompany& company) {
    Systems::Get<BrintAudioSystem>()->RestoreSavedSFXVolume();
    Systems::Get<BrintAudioSystem>()->RestoreMusicVolume();
    Systems::Get<CanvasUISystem>()->CloseAll(true, true, true);
    Systems::Get<QualitySystem>()->TryShowToastFromQualityTest();
    Systems::Get<ObjectiveSystem>()->SetObjectivesForPrestige(
        company.GetPrestigeObjectives(company.PrestigeLevelIndex()));
}

// Asking for a system creates it; they wake in this order. The audio and airdrop systems stand in the main scene and
// the objectives have just been given their rank; the camera and input come back here after a company change took
// them away.
void WakeGameplaySystems() {
    Systems::Get<EnviroSoundsSystem>();
    Systems::Get<CameraSystem>();
    Systems::Get<InputSystem>();
    Systems::Get<IWaterSystem>();
    Systems::Get<ScoreSystem>();
    Systems::Get<RecurringFreeRewardSystem>();
    Systems::Get<SpecialOfferSystem>();
    Systems::Get<InterstitialsSystem>();
    // It asks again, once the game is ready, for a code that the last run sent and did not keep.
    Systems::Get<RedeemCodeSystem>();
    Systems::Get<PeriodicSaveSystem>();
    // The season pass asks whether an event runs as it puts back the missions shown when the game was left.
    Systems::Get<TimedEventCompanySystem>();
    Systems::Get<SeasonPassSystem>();
    Systems::Get<GiftsForAdsSystem>();
    // After the balance, whose wheel it is built from, and after its player data.
    Systems::Get<WheelOfFortuneSystem>();
}

// These may rely on the offline earnings having been granted.
void WakePresentationSystems() {
    Systems::Get<AnimatedCurrencySystem>();
    Systems::Get<AssemblyPanelVersionSystem>();
    Systems::Get<BoosterVersionSystem>();
    Systems::Get<ScreenAreaSystem>();
}

// Asked again at every start of a player who has come far enough, or whom the second rank's lessons asked once.
void TryRequestNotificationPermissions(const AssemblyCompany& company) {
    int asked = 0;
    Systems::Get<SaveSystem>()->LoadInt(PrefsKeysEnum::ShouldAskForNotificationRequestWhenNeeded, asked, 0);
    if (company.PrestigeLevel() > 2 || asked == 1)
        Systems::Get<ALocalNotificationsSystem>()->RequestAuthorization().Forget();
}

// How long the screen must stay free before the welcome back opens: one lesson's words give way to the next in a
// moment, and the window must not come between them.
constexpr double QuietSeconds = 1;

// The welcome back of a launch under a lesson: it opens once the lesson has given the club back (the HUD is up) and
// nothing on the screen asks the player anything, or once the lesson is over. Collected or paid on leaving the club
// meanwhile, there is nothing left to show.
Task<> ShowWelcomeBackAfterTheLesson() {
    const auto waits = [] {
        const Ref<OfflineGainSystem> gains = Systems::Find<OfflineGainSystem>();
        return gains && gains->PendingContract();
    };
    const auto lessonLetsGo = [] {
        // The save's question comes first, and the welcome back goes with the save that the player keeps.
        if (const Ref<DataPointSystem> cloud = Systems::Find<DataPointSystem>(); cloud && cloud->IsDecidingTheSave())
            return false;
        const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
        if (!tutorial || !tutorial->DisableHUDInit) return true;
        return TutorialWindows::IsShown<TopHudView>() && TutorialWindows::IsShown<BottomHud>() &&
               TutorialGuide::NothingAsksThePlayer();
    };
    BridgeLog::Log("Offline gain - the welcome back waits for the lesson to leave the screen",
                   LogMessageType::GAME_FLOW);
    double freeSince = -1;
    co_await WaitUntil([&] {
        if (!waits()) return true;
        if (!lessonLetsGo()) {
            freeSince = -1;
            return false;
        }
        if (freeSince < 0) freeSince = Time::UnscaledTime();
        return Time::UnscaledTime() - freeSince >= QuietSeconds;
    });
    if (!waits()) co_return;
    BridgeLog::Log("Offline gain - the lesson leaves the screen: the welcome back opens", LogMessageType::GAME_FLOW);
    Systems::Get<MessagingSystem>()->TriggerNextMessage();
}

}  // namespace

Task<> GameFlowSystem::InitGameplay(Ref<AssemblyCompany> companyTemplate) {
    // An event's score that the board never confirmed goes again before anything else can change it.
    if (companyTemplate->IsEvent())
        Systems::Get<NetworkSystem>()->TryResendScoreAsync(ScoreSystem::ScoreCategory(*companyTemplate)).Forget();
    // What the last company wrote as it left is read back below.
    _saver->Suspend();
    co_await WaitForCurrentSaveEndAsync();

    Stage(80);
    const double configStartedAt = Time::RealTime();
    Systems::Get<IAbTestSystem>()->TryCleanTestsAfterRankUp();
    Stage(82);
    co_await LoadRemoteConfig(companyTemplate, configStartedAt);
    Stage(83);
    co_await SaveCheck::Run();
    LoadPlayerData(*companyTemplate);

    Stage(87);
    const Ref<AssemblySiteSystem> sites = Systems::Get<AssemblySiteSystem>();
    Systems::Get<TutorialSystem>()->InitializeTooltips();

    Stage(88);
    co_await sites->LoadAssemblyCompany(companyTemplate, false);
    const Ref<AssemblyCompany> company = sites->CurrentAssemblyCompany();
    Stage(89);
    TryRequestNotificationPermissions(*company);
    Stage(90);
    co_await Systems::Get<IEventSpecialOfferRenderSystem>()->PrepareEventOfferRenderForAssemblyCompany(company);

    Stage(95, "loading_quality");
    co_await Systems::Get<QualitySystem>()->StartBenchmark();

    Stage(96, "loading_quality");
    Systems::Get<Analytics::AnalyticsSystem>()->Load();
    RaiseTheCurtain(*company);
    WakeGameplaySystems();
    StartPlay(*company);
    AnnounceReady(*company);
}

void GameFlowSystem::StartPlay(AssemblyCompany& company) {
    const Ref<TutorialSystem> tutorial = Systems::Get<TutorialSystem>();
    tutorial->InitTutorial();
    tutorial->RefreshTutorials();
    const bool showsHud = !tutorial->DisableHUDInit;

    // A save that says nobody plays it on (this device's own, written as it quit a moment ago, say, or one whose next
    // save was due before this launch, as a kill leaves it) would have another device that takes it meanwhile pay the
    // time since as time away: this launch says at once that it plays on. A club that nobody played has nothing to pay
    // for, and leaves the cloud as it is, so that another device's save may still take its place without asking.
    const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
    const std::optional<DateTime> nextSaveBy = company.NextSaveBy();
    const bool saysNobodyPlaysOn =
        (!nextSaveBy || *nextSaveBy <= Systems::Get<TimeSystem>()->GetCurrentTime()) &&
        DataPointSystem::HoldsPlayedCompany(saves->GetString(company.SaveKey()),
                                            saves->GetString(PrefsKeysEnum::PlayerInventory));

    // A save stamps the company with the present time, so none may run before the absence has been paid for. A lesson
    // that holds the HUD back keeps the screen to itself as the club opens: the welcome back waits until the lesson
    // leaves the player to play, and comes then.
    SetIsSavingEnabled(true);
    {
        const Subscription heldBack = showsHud ? Subscription() : Systems::Get<OfflineGainSystem>()->HoldWindowBack();
        Systems::Get<AssemblySiteSystem>()->GrantUserOfflineGain(true);
    }
    if (!showsHud && Systems::Get<OfflineGainSystem>()->PendingContract()) ShowWelcomeBackAfterTheLesson().Forget();
    _saver->Resume();
    if (saysNobodyPlaysOn) _saver->SaveAsPlayStarts();
    StoreItemsPicker::GetCustomItems(company);
    if (IStoreFacade* store = IStoreFacade::Current()) store->GrantUnfinishedPurchases();

    WakePresentationSystems();
    if (!showsHud) return;

    // Messages that greet the player are queued here: what the store holds for the player, then compensations, then
    // the offers.
    QueueSubscriptionMessages(company);
    Systems::Get<CompensationSystem>()->TryInitialize(
        GameSettings::GetSetting<BindingSettings>()->BindingConfig().Compensations());
    QueueOfferMessages();

    ShowGameplayGUI();
    Observables::NextFrame()
        .Subscribe([messages = Systems::Get<MessagingSystem>()] { messages->TriggerNextMessage(); })
        .AddTo(this);
}

void GameFlowSystem::AnnounceReady(AssemblyCompany& company) {
    InitialLoading& launch = Engine::Get<InitialLoading>();
    launch.TryFinish();
    _currentGameState = GameStateEnum::READY;
    ZizoVuru::Notifications::NotificationsSystem::Init();
    EventsManager::SendEvent(GameplayLoadedGameEvent{
        .Company = &company,
        .TotalLoadingTime = launch.Elapsed(),
        .PluginManagerInitTime = Systems::Get<PluginManagerFacade>()->InitializationTime(),
        .CoreInitTime = _coreInitTime,
        .DataPointInitTime = Systems::Get<DataPointSystem>()->InitializationTime(),
        .PreloadInitTime = Systems::Get<APreloadSystem>()->InitializationTime(),
    });
    EventsManager::SendEvent(UpdateCompanyDependentUI{.Company = &company});
    Systems::Get<RequireUpdateSystem>();
    if (DeepLinksSystem& links = DeepLinksSystem::CurrentInstance(); links.OpenEventCompany())
        links.TryLoadEventCompany();
    BridgeLog::Log(fmt::format("Total loading time {}", launch.Elapsed().TotalSeconds()),
                   LogMessageType::LOADING_TIMES);
}

void GameFlowSystem::ShowGameplayGUI() {
    if (Systems::ApplicationIsQuitting()) return;
    Systems::Get<CanvasUISystem>()->OpenTopHud();
    Systems::Get<CanvasUISystem>()->OpenBottomHud();
}

void GameFlowSystem::OnReturnToGameplay(AssemblyCompany& company) {
    PreloadPrices().Forget();
    TryDisplaySupremePassChestMessage(company, true);
}

void GameFlowSystem::RemoveGameplaySystems() {
    Systems::Remove<RequireUpdateSystem>();
    Systems::Remove<ObjectiveSystem>();

    Systems::Remove<InputSystem>();
    Systems::Remove<CameraSystem>();
    Systems::Remove<RegisteredElementsSystem>();

    Systems::Remove<AssemblySiteSystem>();
}

void GameFlowSystem::OnProgressReset() {
    // These would otherwise carry the old progress into the new game.
    Systems::Remove<TutorialSystem>();
    Systems::Remove<TimedEventCompanySystem>();
    Systems::Remove<SeasonPassSystem>();
    Systems::Remove<RecurringFreeRewardSystem>();
    Systems::Remove<GiftsForAdsSystem>();
    Systems::Remove<WheelOfFortuneSystem>();
    EventsManager::SendEvent<WheelOfFortuneSystem::SpecialRewardsReset>();
}
