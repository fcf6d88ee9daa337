#pragma once

#include "engine/scene/Component.h"

class Image;
class LeaderboardRewardContainer;
class LocalizedLabel;
class MilestoneRewardContainer;
class Reward;

// One of an event's prizes: a picture and a name.
class EventRewardViewElement : public Component {
    REFLECTED(EventRewardViewElement);

    virtual void SetEventReward(const LeaderboardRewardContainer& container);
    void SetEventReward(const MilestoneRewardContainer& container);

private:
    void Show(const Reward& reward);

    Ref<LocalizedLabel> _nameLabel;
    Ref<Image> _image;
};

// The same, lit in the prize's own colour.
class LurvanEventRewardViewElement final : public EventRewardViewElement {
    REFLECTED(LurvanEventRewardViewElement);

    using EventRewardViewElement::SetEventReward;
    void SetEventReward(const LeaderboardRewardContainer& container) override;

private:
    Ref<Image> _outlineImage, _glowImage;
};
