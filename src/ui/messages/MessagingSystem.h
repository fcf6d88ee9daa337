#pragma once

#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"
#include "ui/window/DialogRequests.h"

// Windows that must not interrupt the player. They come out in the order they were added, each when the world's input
// is released.
class MessagingSystem : public GameSystem {
    REFLECTED(MessagingSystem);

    void PostAwakeSystem() override;
    void RemoveSystem() override { _disposable.Dispose(); }

    void AddMessage(OpenDialogVO message) { _messageVoModel.SaveDialogVo(std::move(message), false); }
    void TriggerNextMessage();
    // Offline earnings came out negative: the clock was set back. Only logged, as an error.
    void AddOfflineGainError();
    // Drops what is still queued: the requests of a company that is being left would open over the loading screen,
    // or in the next company. Each company queues its own greetings as it loads.
    void ClearMessages() { _messageVoModel.Clear(); }

private:
    // Sends the next message once the save's question is settled.
    Task<> WaitForTheSaveToBeDecided();

    UIVoModel _messageVoModel;
    bool _waitsForTheSave = false;
    Subscription _disposable;
};
