#pragma once

namespace InterstitialGates {

// False, with the reason logged, for those who never see interstitials: reviewers and paying players.
bool Allow();

}  // namespace InterstitialGates
