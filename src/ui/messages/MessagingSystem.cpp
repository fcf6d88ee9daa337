#include "ui/messages/MessagingSystem.h"

#include "backend/game/DataPointSystem.h"
#include "engine/core/async/Task.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "tutorial/TutorialSystem.h"
#include "ui/window/CanvasUISystem.h"
#include "world/input/InputSystem.h"

DESCRIBE(MessagingSystem) { type.Base<GameSystem>(); }

void MessagingSystem::PostAwakeSystem() {
    _disposable = EventsManager::AddListener<InputSystem::PauseInputGameEvent>(
        [this](const InputSystem::PauseInputGameEvent& event) {
            const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
            if (!event.PauseStatus && !(tutorial && tutorial->DisableHUDInit)) TriggerNextMessage();
        });
}

namespace {

// The question of a save conflict comes first: what the club greets the player with (a welcome back above all, which
// pays the club of this device's side) waits while the player may yet be asked which save to keep, and goes with that
// club where the player takes the cloud's and the game starts again on it. The window itself waits a quiet moment and a
// save before it opens, so the conflict counts from the moment it is found, not from the window.
bool ASaveConflictAsks() {
    const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>();
    const Ref<Layer> conflict = windows ? windows->GetLayer(UILayerEnum::DataConflict) : nullptr;
    if (conflict && conflict->WindowsCount() > 0) return true;
    const Ref<DataPointSystem> cloud = Systems::Find<DataPointSystem>();
    return cloud && cloud->IsDecidingTheSave();
}

}  // namespace

void MessagingSystem::TriggerNextMessage() {
    if (ASaveConflictAsks()) return WaitForTheSaveToBeDecided().Forget();
    if (_messageVoModel.HasNextDialogVo())
        EventsManager::SendEvent(OpenDialogGameEvent{*_messageVoModel.GetNextDialogVo(true)});
}

Task<> MessagingSystem::WaitForTheSaveToBeDecided() {
    if (std::exchange(_waitsForTheSave, true)) co_return;
    // A choice, a resolve by itself or a refused keep's second look at the cloud may each end it: whichever does, the
    // message that waited comes then, once.
    const Ref<MessagingSystem> self(this);
    co_await WaitUntil([] { return !ASaveConflictAsks(); });
    if (!self) co_return;
    _waitsForTheSave = false;
    const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
    if (!(tutorial && tutorial->DisableHUDInit)) TriggerNextMessage();
}

void MessagingSystem::AddOfflineGainError() {
    BridgeLog::LogError("Got negative offline time when calculating offline earnings", LogMessageType::GAME_FLOW);
}
