#pragma once

#include "engine/scene/Component.h"
#include "framework/events/GameEvent.h"

struct DroneTapSuccessGameEvent : GameEvent {};

// A drone on the screen, as the airdrop system flies it.
class AirdropDroneBase : public Component {
    REFLECTED(AirdropDroneBase);

    virtual void RestartDrone() = 0;
    virtual void StopDrone() = 0;
    // Called every frame of a flight; false once the flight is over.
    virtual bool UpdateDrone() = 0;
    // Where a free drop starts its flight to the counter.
    virtual Rect GetButtonBounds() const = 0;
};
