#include "ui/messages/MessagingSystem.h"

#include "backend/game/DataPointSystem.h"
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
// pays the club of this device's side) waits for the choice, and goes with that club where the player takes the
// cloud's and the game starts again on it.
bool ASaveConflictAsks() {
    const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>();
    const Ref<Layer> conflict = windows ? windows->GetLayer(UILayerEnum::DataConflict) : nullptr;
    if (conflict && conflict->WindowsCount() > 0) return true;
    const Ref<DataPointSystem> cloud = Systems::Find<DataPointSystem>();
    return cloud && cloud->IsRestartingForCloudData();
}

}  // namespace

void MessagingSystem::TriggerNextMessage() {
    // The choice's window, as it closes, releases the input, and the next message comes then.
    if (ASaveConflictAsks()) return;
    if (_messageVoModel.HasNextDialogVo())
        EventsManager::SendEvent(OpenDialogGameEvent{*_messageVoModel.GetNextDialogVo(true)});
}

void MessagingSystem::AddOfflineGainError() {
    BridgeLog::LogError("Got negative offline time when calculating offline earnings", LogMessageType::GAME_FLOW);
}
