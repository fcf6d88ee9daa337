#pragma once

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
    // Offline earnings came out negative: the save's time lies ahead of this clock (set back, or a service behind the
    // device that saved). Nothing is owed and nothing is wrong with the game, so it is noted once a run, as a warning.
    void AddOfflineGainError();
    // Drops what is still queued: the requests of a company that is being left would open over the loading screen,
    // or in the next company. Each company queues its own greetings as it loads.
    void ClearMessages() { _messageVoModel.Clear(); }

private:
    UIVoModel _messageVoModel;
    Subscription _disposable;
    bool _clockBehindNoted = false;
};
