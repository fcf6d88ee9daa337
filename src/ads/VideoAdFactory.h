#pragma once

#include "ads/IVideoAd.h"
#include "engine/core/Subscription.h"

namespace VideoAdFactory {

inline constexpr const char* FailedToPlayAdLocKey = "video_ad_fail";

// The same object for every caller, for as long as the game runs.
IVideoAd& CreateAd();
// Whether a request is waiting for its answer; false before the first.
bool AdUnderWay();
// Calls back with true when an ad starts, and with false when it has ended in whatever way.
Subscription WhileAdPlays(std::function<void(bool playing)> callback);
// Tells the player that there was no video to show.
void DefaultFailAdCallback(bool closeRemoveLast);

}  // namespace VideoAdFactory
