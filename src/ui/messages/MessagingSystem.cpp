#include "ui/messages/MessagingSystem.h"

#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "tutorial/TutorialSystem.h"
#include "world/input/InputSystem.h"

DESCRIBE(MessagingSystem) { type.Base<GameSystem>(); }

void MessagingSystem::PostAwakeSystem() {
    _disposable = EventsManager::AddListener<InputSystem::PauseInputGameEvent>(
        [this](const InputSystem::PauseInputGameEvent& event) {
            const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
            if (!event.PauseStatus && !(tutorial && tutorial->DisableHUDInit)) TriggerNextMessage();
        });
}

void MessagingSystem::TriggerNextMessage() {
    if (_messageVoModel.HasNextDialogVo())
        EventsManager::SendEvent(OpenDialogGameEvent{*_messageVoModel.GetNextDialogVo(true)});
}

void MessagingSystem::AddOfflineGainError() {
    BridgeLog::LogError("Got negative offline time when calculating offline earnings", LogMessageType::GAME_FLOW);
}
