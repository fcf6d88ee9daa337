#pragma once

#include <string>

#include "framework/settings/ASetting.h"

// How players reach the team.
class SupportSettings : public ASetting {
    REFLECTED(SupportSettings);

    std::string Email;
    // Where the store lets a player manage subscriptions.
    std::string SubscriptionsPage;
};
