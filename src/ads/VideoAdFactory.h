#pragma once

#include "ads/IVideoAd.h"

namespace VideoAdFactory {

inline constexpr const char* FailedToPlayAdLocKey = "video_ad_fail";

// The same object for every caller, for as long as the game runs.
IVideoAd& CreateAd();
// Tells the player that there was no video to show.
void DefaultFailAdCallback(bool closeRemoveLast);

}  // namespace VideoAdFactory
