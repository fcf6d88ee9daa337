#include "framework/systems/Systems.h"
#include "playtest/gallery/Gallery.h"
#include "rewards/referrals/ReferralSystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/codes/ReferralWindowMediator.h"

// Without a game-services account the invitations do not start, so the window is opened with what the login gave.
GALLERY_OPENER(ReferralWindow) {
    ReferralSystem& referrals = *Systems::Get<ReferralSystem>();
    referrals.RefreshProfileId().Forget();
    referrals.RefreshCodeReceiveState();
    OpenWindowCommand<ReferralWindow, ReferralData>(ReferralData::From(referrals)).Execute();
}
