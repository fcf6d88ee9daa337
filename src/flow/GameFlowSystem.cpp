/*
 * Takes the game from preloading to a running company through a state machine, and hands saving to
 * _saver. The work of each state is held in a subscription that the state's exit disposes, so a
 * change of state also stops what was under way. Leaving LOADING_GAMEPLAY saves the old company,
 * suspends saving and only then removes the gameplay systems. LoadGameplay with preload goes
 * through LOADING, so that this clearing is over before the next splash opens.
 */
#include "flow/GameFlowSystem.h"

#include "config/DebugSettings.h"
#include "config/RemoteConfigSettings.h"
#include "config/abtest/AAbTestSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/app/Application.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "flow/loading/InitialLoading.h"
#include "flow/loading/LoadingProgressSystem.h"
#include "flow/saving/DataSaveFailureNotice.h"
#include "flow/saving/GameStateSaver.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "ui/localization/AdditionalFontsSettings.h"
#include "ui/messages/MessagingSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

constexpr std::string_view BuildVersionTxtPathResources = "versionText.txt";

void Trace(std::string_view message) { BridgeLog::Log(message, LogMessageType::GAME_FLOW); }

// Null without a site system as well as without a company, so callers test the result.
Ref<AssemblyCompany> CurrentCompany() {
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    return sites ? sites->CurrentAssemblyCompany() : nullptr;
}

// A question mark stands both for a missing entry and for a type that has no letter here.
char ConfigLetter(const ConfigEntry* entry) {
    if (!entry) return '?';
    switch (entry->configType) {
        case ConfigType::Production: return 'P';
        case ConfigType::Develop: return 'D';
        case ConfigType::ProductionTestGroupA: return 'A';
        case ConfigType::ProductionTestGroupB: return 'B';
        case ConfigType::FeatureTests: return 'T';
        default: return '?';
    }
}

}  // namespace

DESCRIBE(GameFlowSystem) { type.Base<GameSystem>(); }

GameFlowSystem::GameFlowSystem()
    : _saver(std::make_unique<GameStateSaver>()), _dataSaveFailures(std::make_unique<DataSaveFailureNotice>()) {}
// Defined here, where the types held by the unique pointers are complete, as deleting them
// requires.
GameFlowSystem::~GameFlowSystem() = default;

void GameFlowSystem::AwakeSystem() {
    _awakeScene = Scene::CurrentName();
    InitGameFSM();
}

void GameFlowSystem::RemoveSystem() {
    // Loading is stopped first, so that none of its steps goes on while the last save is made.
    _preloading.Dispose();
    _nextFrameDisposable.Dispose();
    _gameplayLoading.Dispose();
    // An engine that is torn down without quitting has no frames left to finish a save in.
    if (Application::IsQuitting()) SaveOnLeaving();
    // Whoever has switched saving off is halfway through a change, which the store's last flush must not write.
    if (!_saver->IsEnabled() && !_saver->IsSaving()) Engine::Get<KeyValueStore>().Close();
    // From here on the other systems let go of their data, and a save would store the emptiness.
    _saver->Suspend();
    GameSettings::GetSetting<AdditionalFontsSettings>()->ClearLoadedFonts();
}

void GameFlowSystem::OnApplicationPause(bool paused) {
    const Ref<AssemblyCompany> company = CurrentCompany();
    // During loading there is no finished company to save or to return to, so a pause then does
    // nothing.
    if (_currentGameState != GameStateEnum::READY || !company) return;
    paused ? _saver->SaveLatest(true) : OnReturnToGameplay(*company);
}

void GameFlowSystem::InitGameFSM() {
    using enum GameStateEnum;

    // States are registered under the names of the enum's values, and ChangeState has to be given
    // the same names.
    _states.AddState(Enum::Name(PRELOADING))
        .Enter([this] {
            Enter(PRELOADING, "Game State PRELOADING Entered");
            _preloading = InitPreLoading().AsSubscription();
        })
        .Exit([this] {
            Trace("Game State PRELOADING exited");
            _preloading.Dispose();
        });

    _states.AddState(Enum::Name(LOADING)).Enter([this] { Enter(LOADING, "Game State LOADING Entered"); }).Exit([this] {
        Trace("Game State LOADING exited");
        _nextFrameDisposable.Dispose();
    });

    _states.AddState(Enum::Name(LOADING_GAMEPLAY))
        .Enter([this] {
            Enter(LOADING_GAMEPLAY, "Game State GAMEPLAY Entered");
            // Entered without data, the state loads the main company and opens the splash itself.
            // Entered with a template, it relies on LoadGameplay having opened the splash a frame
            // earlier.
            const Ref<AssemblyCompany> main = GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate();
            Systems::Get<CanvasUISystem>()->OpenSplash(*main);
            _gameplayLoading = InitGameplay(main).AsSubscription();
        })
        .EnterWith<Ref<AssemblyCompany>>([this](const Ref<AssemblyCompany>& companyTemplate) {
            Enter(LOADING_GAMEPLAY, "Game State GAMEPLAY Entered with data");
            _gameplayLoading = InitGameplay(companyTemplate).AsSubscription();
        })
        .On(AVOID_NEXT_SAVE_EVENT,
            [this] {
                Trace("Game State GAMEPLAY event AVOID_NEXT_SAVE_EVENT");
                // Only this state handles the event, so a request made in PRELOADING or LOADING
                // sets nothing.
                _avoidNextSave = true;
            })
        .Exit([this] {
            Trace("Game State GAMEPLAY exited");
            ExitGameplay();
        });
}

void GameFlowSystem::Enter(GameStateEnum state, std::string_view message) {
    Trace(message);
    // InitGameFSM adds no state for READY, so this field can tell more than the machine's own
    // state does.
    _currentGameState = state;
}

void GameFlowSystem::SaveOnLeaving() {
    // Sent before the save, so that whatever the listeners pay out is part of it.
    EventsManager::SendEvent(LeavingCompanyGameEvent());
    _saver->SaveLatest(true);
}

void GameFlowSystem::ExitGameplay() {
    _gameplayLoading.Dispose();
    Systems::Get<BrintAudioSystem>()->SetSFXVolume(0, false);
    // Reading the flag also clears it, so one request skips one save: the next exit saves again. A
    // skipped save skips LeavingCompanyGameEvent too.
    if (!std::exchange(_avoidNextSave, false)) SaveOnLeaving();
    // Until the next company stands, there is no whole state to save.
    _saver->Suspend();
    // Has to follow the save, which takes its data from the systems removed here.
    RemoveGameplaySystems();
    // Closing releases the input, which would send the next message.
    Systems::Get<MessagingSystem>()->ClearMessages();
    Systems::Get<CanvasUISystem>()->CloseAll(true, false, true);
}

void GameFlowSystem::Preload() {
    BridgeLog::Log(fmt::format("Game version {} platform {} isLowDevice {}", GameVersion(), "Linux",
                               DebugSettings::IsLowDevice()));
    _states.ChangeState(Enum::Name(GameStateEnum::PRELOADING));
}

void GameFlowSystem::ChangeToLoadingState() { _states.ChangeState(Enum::Name(GameStateEnum::LOADING)); }

void GameFlowSystem::LoadGameplay(Ref<AssemblyCompany> companyTemplate, bool preload) {
    Systems::Get<LoadingProgressSystem>()->StartLoading();
    // The template is not passed on here, so the state is entered without data and loads the main
    // company.
    if (!preload) return _states.ChangeState(Enum::Name(GameStateEnum::LOADING_GAMEPLAY));

    // The splash is drawn once before the heavy work starts.
    ChangeToLoadingState();
    // Opened after the change of state, because leaving the old company's gameplay closes the
    // windows on the canvas.
    Systems::Get<CanvasUISystem>()->OpenSplash(*companyTemplate);
    // The template is captured by value, as the call has returned by the next frame. Leaving
    // LOADING before then disposes the subscription, and this load does not happen.
    _nextFrameDisposable = Observables::NextFrame().Subscribe(
        [this, companyTemplate] { _states.ChangeState(Enum::Name(GameStateEnum::LOADING_GAMEPLAY), companyTemplate); });
}

void GameFlowSystem::AvoidNextGamePlaySave() { _states.TriggerEvent(AVOID_NEXT_SAVE_EVENT); }

void GameFlowSystem::StartInitialLoading() { Engine::Get<InitialLoading>().Start(); }

void GameFlowSystem::SaveCurrentGameState(SaveId saveId) {
    // Nothing waits for this save; a caller that needs it finished uses the async form.
    if (!_saver->IsSaving()) return _saver->Save(std::move(saveId)).Forget();
    // The running save took its snapshot before this change, so another follows it.
    _saver->SaveWhenDone();
    Trace("SaveCurrentGameState - already saving  -> return");
}

Task<> GameFlowSystem::SaveCurrentGameStateAsync(SaveId saveId) {
    if (!_saver->IsSaving()) co_return co_await _saver->Save(std::move(saveId));
    // The wait below also looks at the save just asked for. IsSaving alone could be false between
    // the end of the running save and the start of the next, and would end the wait too early.
    _saver->SaveWhenDone();
    Trace("SaveCurrentGameStateAsync 1 - already saving -> return");
    // Whoever waits for this save waits for the one that follows the running save.
    co_await WaitWhile([this] { return _saver->IsSaving() || _saver->IsSaveAskedWhileRunning(); });
}

Task<> GameFlowSystem::SaveCarryingWhatIsHeldAsync() {
    // A save under way leaves it to the one that follows.
    _saver->CarryWhatIsHeld();
    co_await SaveCurrentGameStateAsync();
}

Task<> GameFlowSystem::WaitForCurrentSaveEndAsync() {
    Trace("WaitForCurrentSaveEndAsync - there is save cts ");
    // Looks at the running save alone, so an asked-for save may still be to come when this
    // returns.
    co_await WaitWhile([this] { return _saver->IsSaving(); });
}

bool GameFlowSystem::IsSavingEnabled() const { return _saver->IsEnabled(); }
void GameFlowSystem::SetIsSavingEnabled(bool enabled) { _saver->SetEnabled(enabled); }
Subscription GameFlowSystem::HoldSaving(std::string holder, bool passedByACarryingSave) {
    return _saver->Hold(std::move(holder), passedByACarryingSave);
}
bool GameFlowSystem::IsSaving() const { return _saver->IsSaving(); }
bool GameFlowSystem::SaveOnEnable() const { return _saver->IsSaveOwed(); }
void GameFlowSystem::DropOwedSave() { _saver->DropOwed(); }

const std::string& GameFlowSystem::GameVersion() {
    // A missing file leaves the version empty, and the next call looks for it again; a text once
    // read is kept.
    if (_gameVersion.empty() && Content::Exists(BuildVersionTxtPathResources))
        _gameVersion = Strings::Trim(Content::Read(BuildVersionTxtPathResources));
    return _gameVersion;
}

int GameFlowSystem::GameBuildVersion() {
    if (_gameBuildVersion >= 1) return _gameBuildVersion;
    // The build number is the second piece once the brackets are gone: "1.4.2 (317)" becomes
    // "1.4.2 317" and gives 317. A version without a space has one piece and counts as a failure.
    const std::vector<std::string> pieces =
        Strings::Split(Strings::Replace(Strings::Replace(GameVersion(), ")", ""), "(", ""), ' ');
    if (const std::optional<int> number = pieces.size() > 1 ? NumberFormat::TryParseInt(pieces[1]) : std::nullopt)
        return _gameBuildVersion = *number;
    BridgeLog::LogError(fmt::format("Parsing bundle version from string \"{}\" failed", GameVersion()),
                        LogMessageType::GAME_FLOW);
    // The failure is not kept, so a later call parses again, and logs again if it still fails.
    return -1;
}

std::string GameFlowSystem::GameVersionWithGameMode() {
    const Ref<AssemblyCompany> company = CurrentCompany();
    RemoteConfigSettings* config = company ? company->Settings()->RemoteConfig.Get() : nullptr;
    // With the code "x7" on Production, the test code "b2" and the version "1.4.2 (317)", the
    // result is "x7P b2 1.4.2 (317)". Without a company or a config the letters are empty and the
    // text starts with a space.
    const std::string letters = config ? config->ConfigCode + ConfigLetter(config->CurrentConfiguration()) : "";
    return letters + " " + Systems::Get<IAbTestSystem>()->GetAbTestConfigurationCode() + " " + GameVersion();
}
