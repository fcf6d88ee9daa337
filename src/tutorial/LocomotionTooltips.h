#pragma once

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

class AssemblySite;
class IUpgradeTooltipsView;

// Whether the bar and the vault of the selected club may say that they hold it back: each badge once the third rank's
// lesson has come to its upgrade, within a span of ranks; their tooltips one at a time, and not again for a while after
// the player has tapped the club while one showed. The views ask every few seconds, and show only where the carrier
// is really the club's bottleneck.
class LocomotionTooltips {
public:
    static constexpr float SecondsAfterTap = 240;
    static constexpr float SecondsAfterBothTapped = 120;

    LocomotionTooltips() = default;
    LocomotionTooltips(const LocomotionTooltips&) = delete;
    LocomotionTooltips& operator=(const LocomotionTooltips&) = delete;

    void Initialize();
    void Dispose() {
        _disposables.Clear();
        _listensToTaps = false;
    }

    bool CanShowCraneBadge = false;
    bool CanShowTrainBadge = false;
    bool CanShowTrainTooltip = false;
    bool CanShowCraneTooltip = false;

    // For the views' owners and tests; the permissions follow the game by themselves.
    void UpdateRankAndTutorialState();
    void AssignViews(const AssemblySite* site);
    void Tick(float seconds);
    void SelectHandler();

private:
    void ListenToTaps();
    static bool IsRankConditionMet();
    template <class Scenario>
    static bool IsTutorialStepReached(int lessonRank, const char* stepId);

    float _trainTooltipTimer = 0;
    float _craneTooltipTimer = 0;
    Ref<IUpgradeTooltipsView> _currentCraneView;
    Ref<IUpgradeTooltipsView> _currentTrainView;
    bool _listensToTaps = false;
    DisposableGroup _disposables;
};
