#pragma once

#include "ads/VideoPlacement.h"
#include "engine/core/DateTime.h"
#include "framework/systems/GameSystem.h"

// Decides when the game shows an interstitial of its own accord: after some reward claims, never to beginners, and
// never right after another ad.
class InterstitialsSystem : public GameSystem {
    REFLECTED(InterstitialsSystem);

    void AwakeSystem() override;
    void RemoveSystem() override { _disposables.Clear(); }

    // A refusal is only logged.
    void TryShowInterstitial(VideoPlacement placement);
    void TryShowInterstitialAfterReward();
    void InitializeRemoteConfig();

private:
    // Null when nothing speaks against it.
    const char* ReasonToRefuse() const;

    DisposableGroup _disposables;
    DateTime _lastVideoDisplayTime;
    int _rewardClaimCounter = 0;
};
