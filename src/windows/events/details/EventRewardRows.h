#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "platform/Leaderboard.h"

class Image;
class InfoButton;
class LeaderboardRewardContainer;
class LocalizedLabel;
class MilestoneRewardContainer;

// A row of the milestone table: a rank and what it pays.
class MilestoneRewardViewElement : public Component {
    REFLECTED(MilestoneRewardViewElement);

    void SetReward(const MilestoneRewardContainer& milestone);
    // For a rank that has been reached.
    void SetHighlighted(bool highlighted);

private:
    Ref<Image> _background, _rewardIcon;
    Color _highlightedColor = Color::White();
    Ref<LocalizedLabel> _rankLabel, _rewardNameLabel, _rewardDescription, _rewardInfoLabel;
    Ref<InfoButton> _infoButton;
    Ref<SceneObject> _completedContent;

    std::optional<Color> _ownColor;
};

// A row of the leaderboard table: a bracket and what it pays.
class LeaderboardRewardViewElement : public Component {
    REFLECTED(LeaderboardRewardViewElement);

    void SetReward(const LeaderboardRewardContainer& bracket);

private:
    Ref<LocalizedLabel> _leaderboardPosition, _rewardName, _rewardDescription;
    Ref<Image> _rewardIcon;
};

// A row of the board's top: a player's place, name and score, the player's own marked.
class LeaderboardPlayerViewElement : public Component {
    REFLECTED(LeaderboardPlayerViewElement);

    void SetRow(const LeaderboardRow& row);
    // What a line of a player without a name of their own reads.
    static std::string NameOf(const LeaderboardRow& row);

private:
    Ref<Image> _background;
    Color _ownColor = Color::White();
    Ref<LocalizedLabel> _placeLabel, _nameLabel, _scoreLabel;

    std::optional<Color> _otherColor;
};
