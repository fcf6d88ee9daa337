#include "flow/ProgressReset.h"

#include "economy/boosters/BoosterSettings.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/stats/PlayerStats.h"
#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "flow/GameFlowSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "save/SaveSystem.h"
#include "sdk/core/Core.h"
#include "tutorial/TutorialSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/lock/LockView.h"

namespace {

Task<> StopPlaying() {
    Systems::Get<TutorialSystem>()->TerminateTutorial();
    LockView::Lock();
    Systems::Get<GameFlowSystem>()->SetIsSavingEnabled(false);
    co_await Systems::Get<GameFlowSystem>()->WaitForCurrentSaveEndAsync();
    GameSettings::GetSetting<PlayerInventory>()->UseDefaultData();
    GameSettings::GetSetting<PlayerStats>()->UseDefaultData();
    GameSettings::GetSetting<BoosterSettings>()->UseDefaultData();
    GameSettings::GetSetting<WheelOfFortunePlayerData>()->UseDefaultData();
}

void StartAgain() {
    Systems::Get<CanvasUISystem>()->CloseAll(true, false, true);
    const Ref<GameFlowSystem> flow = Systems::Get<GameFlowSystem>();
    flow->AvoidNextGamePlaySave();
    flow->OnProgressReset();
    flow->Preload();
}

}  // namespace

Task<> ProgressReset::StartNewGame() {
    co_await StopPlaying();
    co_await Systems::Get<SaveSystem>()->ResetProgress();
    StartAgain();
}

Task<> ProgressReset::ClearEverything() {
    co_await StopPlaying();
    // The store is emptied once the core is down, so that nothing it still writes on its way (an upload that goes,
    // its last flush) brings back a piece of the old state. That takes the SDK's own stored state with it, so the
    // core starts again over the empty store; the preloading of the new start brings it up.
    Systems::Get<SaveSystem>()->ClearAllKeys([](bool) {
        Core::Deinitialize([] {
            Engine::Get<KeyValueStore>().DeleteAll();
            StartAgain();
        });
    });
}
