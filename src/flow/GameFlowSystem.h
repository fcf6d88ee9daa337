#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/StateMachine.h"
#include "engine/core/async/Task.h"
#include "engine/core/reflection/Enum.h"
#include "flow/GameFlowEvents.h"
#include "framework/systems/GameSystem.h"

class GameStateSaver;
class DataSaveFailureNotice;

// READY is LOADING_GAMEPLAY once the company has loaded.
enum class GameStateEnum { PRELOADING, LOADING, LOADING_GAMEPLAY, READY };
DESCRIBE_ENUM(GameStateEnum, PRELOADING, LOADING, LOADING_GAMEPLAY, READY);

// Owns a run of the game: starts it, loads a company into play, leaves it again, and saves. See docs/flow.md.
// The steps are listed in Preloading.cpp, GameplayLoading.cpp and saving/SaveElements.cpp.
class GameFlowSystem : public GameSystem {
    REFLECTED(GameFlowSystem);

    using GameStateEnum = ::GameStateEnum;
    // The save slot; none stands for the player's own.
    using SaveId = std::optional<std::string>;

    static constexpr const char* AVOID_NEXT_SAVE_EVENT = "AvoidNextSave";

    GameFlowSystem();
    ~GameFlowSystem() override;

    void AwakeSystem() override;
    void RemoveSystem() override;

    // States. Each of these three first leaves the company that is being played, which saves it.
    GameStateEnum CurrentGameState() const { return _currentGameState; }
    // Starts the game from the beginning.
    void Preload();
    void ChangeToLoadingState();
    // Without `preload` it is the main company that loads, whatever the template.
    void LoadGameplay(Ref<AssemblyCompany> companyTemplate, bool preload);
    // The company being played is left without a save, once.
    void AvoidNextGamePlaySave();
    // The game in play is saved as it is left after all: what made the save unwanted fell through.
    void KeepNextGamePlaySave() { _avoidNextSave = false; }
    // Removes the systems that outlive a company but not its progress. Call it before Preload.
    void OnProgressReset();

    // Saving. A request is dropped while a save runs; one made while saving is off runs when it is switched on.
    void SaveCurrentGameState(SaveId saveId = {});
    Task<> SaveCurrentGameStateAsync(SaveId saveId = {});
    // The same past the holds of what waits to be collected (the welcome back), which the save carries as it stands.
    Task<> SaveCarryingWhatIsHeldAsync();
    Task<> WaitForCurrentSaveEndAsync();
    bool IsSavingEnabled() const;
    // The flow's switch: one of its own changes is under way, such as a rank-up.
    void SetIsSavingEnabled(bool enabled);
    // For a change of the player's that is halfway through, such as a reward still to be paid. Holds add up: saving
    // comes back when the last of them goes. `passedByACarryingSave` for a hold whose change a save that must show the
    // game as it stands carries uncollected: the first save of a launch (see GameStateSaver::SaveAsPlayStarts), the
    // one of this device's side of the save's question (SaveCarryingWhatIsHeldAsync).
    [[nodiscard]] Subscription HoldSaving(std::string holder, bool passedByACarryingSave = false);
    bool SaveOnEnable() const;
    // Forgets the save that waits for saving to come back: the game in memory is about to give way to another.
    void DropOwedSave();
    bool IsSaving() const;

    // Opens both halves of the HUD.
    void ShowGameplayGUI();
    // Queues a subscriber's daily chest, if it is due; with `force` the next message shows at once.
    void TryDisplaySupremePassChestMessage(AssemblyCompany& companyInstance, bool force);

    // Starts the SDK, or joins a start under way. Fails with CoreInitError.
    Task<> InitCore();
    // Asks for the advertising identifier, after a window of the game's own when the remote parameters want one.
    // Phones that need a permission for it run this at start; this platform only where a setting asks.
    Task<> TryAwaitIdfa();
    // For the loading scene.
    static void StartInitialLoading();

    // "1.2.0 (312)", its 312 (-1 if it has none), and the former behind the letters of the balance in use.
    const std::string& GameVersion();
    int GameBuildVersion();
    std::string GameVersionWithGameMode();

    const std::string& AwakeScene() const { return _awakeScene; }

private:
    void OnApplicationPause(bool paused) override;

    void InitGameFSM();
    void Enter(GameStateEnum state, std::string_view message);
    void ExitGameplay();
    void SaveOnLeaving();

    Task<> InitPreLoading();
    Task<> RunPreloadingSteps();

    Task<> InitGameplay(Ref<AssemblyCompany> companyTemplate);
    void StartPlay(AssemblyCompany& company);
    void AnnounceReady(AssemblyCompany& company);
    void OnReturnToGameplay(AssemblyCompany& company);
    static void RemoveGameplaySystems();

    // See StoreSteps.cpp.
    static void CheckSavedInApps();
    // The supreme pass's chest and the subscriptions on hold.
    void QueueSubscriptionMessages(AssemblyCompany& company);
    static void QueueOfferMessages();
    Task<> PreloadPrices();

    StateMachine _states;
    GameStateEnum _currentGameState = GameStateEnum::PRELOADING;
    bool _avoidNextSave = false;
    std::unique_ptr<GameStateSaver> _saver;
    std::unique_ptr<DataSaveFailureNotice> _dataSaveFailures;

    // Each ends when its state is left.
    Subscription _preloading;
    Subscription _nextFrameDisposable;
    Subscription _gameplayLoading;

    std::string _awakeScene;
    std::string _gameVersion;
    int _gameBuildVersion = -1;
    TimeSpan _coreInitTime;
};
