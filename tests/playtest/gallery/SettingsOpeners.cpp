#include "platform/ExternalLinks.h"
#include "playtest/gallery/Gallery.h"
#include "rewards/kinds/TimeWarpReward.h"
#include "windows/settings/SettingsWindowMediator.h"

GALLERY_OPENER(SettingsWindow) { OpenSettingsWindow(); }
GALLERY_OPENER(ClaimTimeWarp) {
    TimeWarpReward::CreateReward(4 * 3600, true)->ClaimReward(ClaimRewardVisualsData(), GainType::Cheats);
}
// As on a computer where no mail program, store app or browser is set up.
GALLERY_OPENER(NoMailProgram) { ExternalLinks::Scripted().linksOpen = false; }
