#pragma once

#include <string>

#include "framework/settings/ASetting.h"

class GameFlowErrorException;
class GameFlowSystem;

class StartUpSettings : public ASetting {
    REFLECTED(StartUpSettings);

    // Any address that answers whenever the internet does.
    std::string probeUrl;
    double probeTimeoutSeconds = 10;
    // Whether the start asks for the advertising identifier, as phones that want a permission for it do.
    bool askTrackingPermission = false;
};

// What the player is told when the game cannot start.
namespace StartUpErrors {

// Shows a dialog whose button starts again, or starts again at once where that is all it takes.
void Handle(const GameFlowErrorException& error, Ref<GameFlowSystem> flow);

}  // namespace StartUpErrors
