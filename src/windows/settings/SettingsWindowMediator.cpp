/*
 * Runs the settings window: picks its rows, fills them from the game's systems and carries each
 * pick back to the system that owns the value. The Connect methods do this per topic: they push
 * the present value, hang a callback on the row and, where a value can change from elsewhere,
 * listen for a game event that refreshes it. Those listeners are gathered in _disposables. Closing
 * goes through CloseWindowHandler, which stores the music's volume, saves the game if a row was
 * used and then closes the window.
 */
#include "windows/settings/SettingsWindowMediator.h"

#include "backend/game/GameCenterServicesSystem.h"
#include "backend/game/NetworkSystem.h"
#include "backend/notifications/ALocalNotificationsSystem.h"
#include "backend/plugins/PluginManagerFacade.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/app/Clipboard.h"
#include "engine/core/Engine.h"
#include "flow/GameFlowErrors.h"
#include "flow/GameFlowSystem.h"
#include "flow/ProgressReset.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/ExternalLinks.h"
#include "rewards/codes/RedeemCodeSystem.h"
#include "rewards/referrals/ReferralSettings.h"
#include "rewards/referrals/ReferralSystem.h"
#include "save/SaveSystem.h"
#include "sdk/core/Core.h"
#include "tools/support/LogEmailHelper.h"
#include "ui/localization/Localize.h"
#include "ui/screen/SafeAreaPortrait.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/dialogs/GeneralInfoWindowMediator.h"
#include "windows/lock/LockView.h"
#include "windows/settings/LanguageWindow.h"
#include "windows/settings/LicenseWindow.h"
#include "windows/settings/WarningWindow.h"
#include "world/audio/BrintAudioSystem.h"
#include "world/quality/GameQualitySettings.h"

namespace {

using enum SettingType;

// The length of the warning's countdown, during which neither of its buttons can be pressed.
constexpr double ResetWaitSeconds = 5;

// The conditions are read once, as the window opens. Twelve rows are fixed: an event company in a
// GDPR region adds only GDPR and gets thirteen, while a normal company outside such a region and
// outside review mode adds the reset and the code and gets fourteen.
std::vector<SettingType> ShownRows() {
    std::vector<SettingType> rows{Music,   Notifications, Sfx,     Quality,  BatterySaver, Language,
                                  Support, GameVersion,   License, NotchTop, NotchBottom,  AccountId};
    const bool inEvent = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->IsEvent();
    if (!inEvent) rows.push_back(ResetProgress);
    if (!inEvent && !Systems::Get<PluginManagerFacade>()->IsInReviewMode()) rows.push_back(RedeemCode);
    if (Systems::Get<PluginManagerFacade>()->IsGdprRegion()) rows.push_back(GDPR);
    return rows;
}

// The account the player is logged in to; "unassigned" before a login, or while the SDK is down.
std::string UserId() {
    if (!Core::IsInitialized() || Core::IsDeinitializing()) return "unassigned";
    const Task<std::string> id = Systems::Get<NetworkSystem>()->GetProfileId();
    // Never waits: the id is read only from a task that has already finished, and failure and
    // cancellation are ruled out before Result() is touched. An id that arrives later shows when
    // the row is next filled.
    return id.IsCompleted() && !id.IsFaulted() && !id.IsCanceled() && !id.Result().empty() ? id.Result() : "unassigned";
}

// Where no mail program takes the support mail, the player still learns where to write, with the address copied.
struct SupportMailWatch {
    Subscription failures;
};

void TellWhereToWrite() {
    const std::string address = PluginManagerFacade::GetSupportEmail();
    Clipboard::SetText(address);
    GeneralInfoWindowData notice;
    notice.TextKey = Localize::Text("settings_support_no_mail", {{"EMAIL", address}});
    notice.Title = Localize::Text("settings_support");
    OpenWindowCommand<GeneralInfoWindow, GeneralInfoWindowData>(notice).Execute();
}

// The subscription is kept in the engine and not in the window's _disposables, so it doesn't hang
// on the settings staying open. Each new request for support writes over the one before, so one
// failure doesn't open several notices.
void WatchTheSupportMail() {
    const std::string mail = ExternalLinks::MailLink(PluginManagerFacade::GetSupportEmail(), "", "");
    Event<std::string>& failures = ExternalLinks::Failed();
    // Failed links are matched by their beginning, up to and including the '?', so the subject and
    // the body don't matter. The link must contain a '?': without one, npos + 1 wraps round to 0,
    // and the empty beginning would match every failed link.
    Engine::Get<SupportMailWatch>().failures =
        failures.Subscribe([to = mail.substr(0, mail.find('?') + 1)](const std::string& url) {
            if (url.starts_with(to)) TellWhereToWrite();
        });
}

void ContactSupport() {
    // The watch comes before the mail is tried, so that a failure reported at once is heard too.
    WatchTheSupportMail();
    const std::string subject = GameSettings::GetSetting<ReferralSettings>()->GameName + " issue";
    // The mail with the log is tried first, and the plain composer opens only if that reports
    // false. The subject is captured by value, because the answer may come after this function has
    // returned.
    LogEmailHelper::EmailLog(subject, [subject](bool sent) {
        if (!sent)
            Systems::Get<PluginManagerFacade>()->ShowMailComposer(PluginManagerFacade::GetSupportEmail(), subject,
                                                                  "Enter text...");
    });
}

void AskWhetherToReset() {
    const auto closeWarning = [] {
        // The window is looked up when a button is pressed and not captured, since it is opened
        // only after this lambda is made.
        CloseWindowCommand(Systems::Get<CanvasUISystem>()->GetWindowInstance<WarningWindow>()->Node()).Execute();
    };
    WarningWindowData warning;
    warning.WaitingTime = TimeSpan::FromSeconds(ResetWaitSeconds);
    warning.OldSaveTranslationKey = "save_remote";
    warning.NewSaveTranslationKey = "save_empty";
    warning.CancelAction = closeWarning;
    warning.OkAction = [closeWarning] {
        // WarningWindow doesn't close itself, so both actions have to. Here it goes before the
        // reset starts, which then runs on its own with nothing waiting for it.
        closeWarning();
        ProgressReset::StartNewGame().Forget();
    };
    OpenWindowCommand<WarningWindow, WarningWindowData>(warning).Execute();
}

}  // namespace

void OpenSettingsWindow() {
    const OpenWindowOptions options{.forceShow = true,
                                    .closeIfDuplicated = true,
                                    .boundVOs = {"LanguageWindow", "LurvanAssemblyLineWindow",
                                                 "LurvanAssemblyTrainWindow", "LurvanAssemblyCraneWindow"}};
    OpenWindowCommand<SettingsWindow, MediatorData>(std::shared_ptr<MediatorData>(), options).Execute();
}

// Turns a handler of a plain type into the callback the window takes. T must be what the row
// sends: float for Music, bool for BatterySaver, Unit for a button. Another alternative of the
// variant would compile and throw only when the row is used.
template <class T>
void SettingsWindowMediator::On(SettingType type, std::function<void(T)> handler) {
    _typedView->SetSettingCallback(type, [handler](const SettingValue& value) { handler(std::get<T>(value)); });
}

void SettingsWindowMediator::OnButton(SettingType type, std::function<void()> handler) {
    On<Unit>(type, [handler](Unit) { handler(); });
}

void SettingsWindowMediator::AddListeners() {
    // Cleared first, so that CloseWindowHandler saves only for changes made from here on.
    _typedView->AnyChangesDetected = false;
    _disposables += _typedView->CloseAction.Subscribe([this] { CloseWindowHandler(); });
    _typedView->SetDisplayedSettings(ShownRows());
    // Leaving the company stores the music's volume as well, without waiting for the window to
    // close.
    _disposables += EventsManager::AddListener<LeavingCompanyGameEvent>([this] { RemoveListeners(); });
    ConnectSound();
    ConnectGraphics();
    ConnectAccount();
    ConnectNotch();
    ConnectLanguage();
    ConnectButtons();
}

// The music's volume is stored once per visit.
void SettingsWindowMediator::RemoveListeners() {
    // May run more than once in a visit, which does no harm, as it writes the value the row shows.
    // The audio system may be gone by then, hence Find and the check.
    if (const Ref<BrintAudioSystem> audio = Systems::Find<BrintAudioSystem>())
        audio->SetMusicVolume(_typedView->GetDisplayedValue<float>(Music), true, true);
}

void SettingsWindowMediator::ConnectSound() {
    const Ref<BrintAudioSystem> audio = Systems::Get<BrintAudioSystem>();
    _typedView->SetDisplayedValue(Music, audio->GetMusicVolumeNormalized());
    _typedView->SetDisplayedValue(Sfx, audio->GetSFXVolumeNormalized());
    // Each move of the music's row is heard at once but passes false for both flags;
    // RemoveListeners makes the call that stores it. The effects have no such second step.
    On<float>(Music, [audio](float volume) { audio->SetMusicVolume(volume, false, false); });
    On<float>(Sfx, [audio](float volume) { audio->SetSFXVolume(volume, true); });

    const Ref<ALocalNotificationsSystem> notifications = Systems::Get<ALocalNotificationsSystem>();
    _typedView->SetDisplayedValue(Notifications, notifications->NotificationsStatus());
    // The row follows the answer, not the tap: the device may refuse.
    On<bool>(Notifications, [this](bool on) { _disposables += NotificationStatusHandler(on).AsSubscription(); });

    const Ref<PluginManagerFacade> plugins = Systems::Get<PluginManagerFacade>();
    _typedView->SetDisplayedValue(Vibrations, plugins->GetVibrationsStatus());
    // The row takes the value just tapped, without reading the status back as the notifications
    // do.
    On<bool>(Vibrations, [this, plugins](bool on) {
        plugins->SetVibrations(on);
        _typedView->SetDisplayedValue(Vibrations, on, true);
    });
}

// Switching on asks the device first; switching off takes back what is scheduled.
Task<> SettingsWindowMediator::NotificationStatusHandler(bool status) {
    const Ref<ALocalNotificationsSystem> notifications = Systems::Get<ALocalNotificationsSystem>();
    if (status) {
        // The answer isn't looked at here. It shows further down, when NotificationsStatus() is
        // read again.
        co_await notifications->RequestAuthorization();
    } else {
        notifications->CancelAllNotifications();
    }
    // Set even if the device has refused, so the player's own choice is kept apart from the
    // permission. It is saved right away and doesn't wait for the window to close.
    notifications->SetNotificationsStatus(status);
    Systems::Get<SaveSystem>()->SaveToPersistentLocation();
    // Both the player's switch and the device's permission must be on for the row to read on.
    const bool shown = notifications->NotificationsStatus();
    _typedView->SetDisplayedValue(Notifications, shown, true);
    // When the player switches on and the device refuses, status is true and shown is false: the
    // row falls back to off and a notice explains it. Switching off never brings the notice.
    if (status && !shown) {
        GeneralInfoWindowData notice;
        notice.WindowType = GeneralInfoWindowType::Info;
        notice.TextKey = "notification_enable_error";
        OpenWindowCommand<IGeneralInfoWindow, GeneralInfoWindowData>(notice).Execute();
    }
}

void SettingsWindowMediator::ConnectGraphics() {
    const Ref<GameQualitySettings> quality = GameSettings::GetSetting<GameQualitySettings>();
    _typedView->SetDisplayedValue(Quality, quality->CurrentQualityLevel().Level);
    _typedView->SetDisplayedValue(BatterySaver, quality->CurrentBatterySaverState());
    On<float>(Quality, [quality](float level) { quality->SetQuality(level); });
    On<bool>(BatterySaver, [quality](bool on) { quality->SetBatterySaver(on); });
    // The event carries both values, so both rows are refreshed whichever of them changed, and
    // also when the change didn't start in this window.
    _disposables +=
        EventsManager::AddListener<GameQualityChangedGameEvent>([this](const GameQualityChangedGameEvent& event) {
            _typedView->SetDisplayedValue(Quality, event.NewQualityLevel.Level, true);
            _typedView->SetDisplayedValue(BatterySaver, event.BatterySaverState, true);
        });
}

// The row shows whether the player is signed in, and changes only when the game services say that it changed.
void SettingsWindowMediator::ConnectAccount() {
    _typedView->SetDisplayedValue(Account, Systems::Get<GameCenterServicesSystem>()->IsLoggedIn());
    // The value that arrives counts as the state before the press, so true signs out. The handler
    // is static and touches no member, because it is left to run on its own and may outlast the
    // window.
    On<bool>(Account, [](bool signedIn) { GameCenterLinkHandler(signedIn).Forget(); });
    _disposables += EventsManager::AddListener<GameCenterServicesSystem::GameCenterLoggedInEvent>(
        [this] { _typedView->SetDisplayedValue(Account, true, true); });
    _disposables += EventsManager::AddListener<GameCenterServicesSystem::GameCenterLoggedOutEvent>(
        [this] { _typedView->SetDisplayedValue(Account, false, true); });
}

// Signed in, the row's button signs out, and the other way round. The game is saved on either side of the change,
// and not while the account under it changes; the data stays where it is.
Task<> SettingsWindowMediator::GameCenterLinkHandler(bool signedIn) {
    LockView::Lock();
    const Ref<GameFlowSystem> flow = Systems::Get<GameFlowSystem>();
    const Ref<GameCenterServicesSystem> gameServices = Systems::Get<GameCenterServicesSystem>();
    try {
        // Saved while the old account is still in place. Only then is saving switched off, so that
        // no save falls in the middle of the change.
        co_await flow->SaveCurrentGameStateAsync();
        flow->SetIsSavingEnabled(false);
        if (signedIn) {
            co_await gameServices->GameCenterLogout(false);
            // Saving has to be on again before the second save, which would otherwise fall under
            // the ban set above.
            flow->SetIsSavingEnabled(true);
            co_await flow->SaveCurrentGameStateAsync();
        } else {
            // The client goes down before the login changes the account under it.
            Systems::Get<NetworkSystem>()->DeinitializeClient();
            co_await gameServices->GameCenterLogin();
            // Started only after a login that didn't throw, and not waited for, so the lock
            // doesn't stay on for the referrals.
            Systems::Get<ReferralSystem>()->Initialize().Forget();
        }
    } catch (const GameFlowErrorException& error) {
        // Called off before the error is sorted, so it holds for both outcomes below. An error may
        // come without a Cts.
        if (error.Cts) error.Cts->Cancel();
        if (error.Error == GameFlowErrors::DataPointAliasRestart) {
            // The identity leads to the cloud's save, which the player chose: the game starts again on it.
            BridgeLog::Log(BridgeLog::Level::Exception, error, LogMessageType::GAME_FLOW);
            // The client goes down first, then the SDK, and only then is the game loaded again.
            // The callbacks hold flow by value, since this coroutine returns before they run.
            Systems::Get<NetworkSystem>()->DeinitializeClient();
            // Posted, because the run that failed has yet to end.
            Core::Deinitialize([flow] { Engine::Post([flow] { flow->Preload(); }); });
            co_return;
        }
        // Other flow errors end here: they are logged, and the method goes on to switch saving on
        // and lift the lock. Errors of unknown kinds are thrown on to the caller instead.
        BridgeLog::Log(BridgeLog::Level::Error, error, LogMessageType::GAME_FLOW);
    } catch (...) {
        // Whatever else failed, the player is not left behind the lock with the game unsaved.
        flow->SetIsSavingEnabled(true);
        LockView::Unlock();
        throw;
    }
    // After a sign-out saving is already on and this changes nothing; after a sign-in or a logged
    // error it is what ends the ban.
    flow->SetIsSavingEnabled(true);
    LockView::Unlock();
}

void SettingsWindowMediator::ConnectNotch() {
    const auto show = [this] {
        _typedView->SetDisplayedValue(NotchTop, CanvasUISystem::GetTopNotchSafeAreaSize());
        _typedView->SetDisplayedValue(NotchBottom, CanvasUISystem::GetBottomNotchSafeAreaSize());
    };
    // The same lambda fills the rows now and after each change of the safe area, so they show the
    // sizes the canvas system holds and not merely what was asked for.
    show();
    On<float>(NotchTop, &CanvasUISystem::SetTopNotchSafeAreaSize);
    On<float>(NotchBottom, &CanvasUISystem::SetBottomNotchSafeAreaSize);
    _disposables += EventsManager::AddListener<SafeAreaPortrait::SafeAreaChangedGameEvent>(show);
}

void SettingsWindowMediator::ConnectLanguage() {
    // The version and the account's id are filled again along with the language's name. No login
    // event is tied to the id's row, so an id that was late appears at a change of language or the
    // next opening.
    const auto show = [this] {
        _typedView->SetLanguageLabel(Localize::ActiveLanguage()->TranslatedName());
        _typedView->SetDisplayedValue(GameVersion, Systems::Get<GameFlowSystem>()->GameVersionWithGameMode());
        _typedView->SetDisplayedValue(AccountId, UserId());
    };
    show();
    _disposables += EventsManager::AddListener<LanguageChangedGameEvent>(show);
    OnButton(Language, [] {
        LanguageWindowMediatorData data;
        data.Languages = GameSettings::GetSetting<Localize>()->AvailableLanguages();
        OpenWindowCommand<LanguageWindow, LanguageWindowMediatorData>(data, {.forceShow = true}).Execute();
    });
}

void SettingsWindowMediator::ConnectButtons() {
    OnButton(Support, ContactSupport);
    OnButton(GDPR, [] { Systems::Get<PluginManagerFacade>()->AwaitChangeConsents().Forget(); });
    OnButton(ResetProgress, AskWhetherToReset);
    OnButton(RedeemCode, [] { Systems::Get<RedeemCodeSystem>()->OpenRedeemCodePopup(); });
    OnButton(License, [] { OpenWindowCommand<LicenseWindow>().Execute(); });
}

void SettingsWindowMediator::CloseWindowHandler() {
    // Now as well as when it has gone, so that this save carries the music's volume.
    RemoveListeners();
    // A visit without changes costs no save. The flag is read before CloseWindow, while the view
    // is still in use.
    if (_typedView->AnyChangesDetected) Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
    CloseWindow();
}
