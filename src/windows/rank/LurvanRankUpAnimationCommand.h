#pragma once

#include "engine/scene/Template.h"
#include "ui/animation/AnimationSystem.h"

class AssemblyCompany;
class LurvanRankUpAnimation;
struct RankUpAnimationData;

// Plays the show of a new rank when its turn comes, which is after the rank's chest.
class LurvanRankUpAnimationCommand : public IAnimation {
public:
    LurvanRankUpAnimationCommand(int newRank, Ref<AssemblyCompany> company);

    void Animate(std::function<void()> animationEndedCallback) override;
    bool ShowInterstitialWhenFinished() const override { return false; }
    void Dispose() override;

private:
    RankUpAnimationData CollectData() const;

    int _newRank;
    Ref<AssemblyCompany> _company;
    Template<LurvanRankUpAnimation> _prefab;
    Ref<LurvanRankUpAnimation> _animationObject;
    Subscription _finished;
};
