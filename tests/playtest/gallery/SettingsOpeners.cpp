#include "playtest/gallery/Gallery.h"
#include "rewards/kinds/TimeWarpReward.h"
#include "windows/settings/SettingsWindowMediator.h"

GALLERY_OPENER(SettingsWindow) { OpenSettingsWindow(); }
GALLERY_OPENER(ClaimTimeWarp) {
    TimeWarpReward::CreateReward(4 * 3600, true)->ClaimReward(ClaimRewardVisualsData(), GainType::Cheats);
}
