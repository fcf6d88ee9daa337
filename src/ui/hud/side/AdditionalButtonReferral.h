#pragma once

#include "ui/hud/side/AdditionalButtonBase.h"

// Invite friends: opens the referral window; its badge counts the friends' prizes that wait. Not in an event.
class AdditionalButtonReferral : public AdditionalButtonBase {
    REFLECTED(AdditionalButtonReferral);

    void AddListeners() override;
};
