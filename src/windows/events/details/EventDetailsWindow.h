#pragma once

#include "engine/render/Sprite.h"
#include "ui/widgets/ModelBindedList.h"
#include "ui/window/UIWindow.h"
#include "windows/events/details/EventRewardRows.h"

struct AvatarViewDescription;

class IEventDetailsWindow {
public:
    virtual ~IEventDetailsWindow() = default;

    virtual void SetMilestoneRewards(std::vector<const MilestoneRewardContainer*> rewards) = 0;
    virtual void SetCurrentMilestoneReward(int eventRank) = 0;
    virtual void SetLeaderboardRewards(std::vector<const LeaderboardRewardContainer*> rewards) = 0;
    // -1 is none.
    virtual void SetCurrentLeaderboardReward(int bracketIndex) = 0;
    virtual void SetLeaderboardInfoPanelActive(bool active) = 0;
    virtual void SetRewardClaimPossible(bool possible) = 0;
    virtual void SetEventSprite(Sprite sprite) = 0;
    virtual void SetTitle(std::string_view key) = 0;
    virtual void SetChampionTitle(std::string_view key) = 0;
    virtual void SetRank(int rank, const AvatarViewDescription& avatar) = 0;
    // The best players, or none when the board could not be read; a player who is not on the board yet is told when
    // they join it.
    virtual void SetTopPlayers(const std::optional<std::vector<LeaderboardRow>>& rows, bool playerJoinsLater) = 0;

    Event<> ClaimRewardsClick;
};

// All that an event pays, on two tabs: by rank and by standing, each with the player's own marked; the standing's
// tab also shows who leads the board.
class EventDetailsWindow : public UIWindow, public IEventDetailsWindow {
    REFLECTED(EventDetailsWindow);

    // How many of the board's best the window shows.
    static constexpr int TopPlayersShown = 10;

    void SetMilestoneRewards(std::vector<const MilestoneRewardContainer*> rewards) override;
    void SetCurrentMilestoneReward(int eventRank) override;
    void SetLeaderboardRewards(std::vector<const LeaderboardRewardContainer*> rewards) override;
    void SetCurrentLeaderboardReward(int bracketIndex) override;
    void SetLeaderboardInfoPanelActive(bool active) override;
    void SetRewardClaimPossible(bool possible) override;
    void SetEventSprite(Sprite sprite) override;
    void SetTitle(std::string_view key) override;
    void SetChampionTitle(std::string_view key) override;
    void SetRank(int rank, const AvatarViewDescription& avatar) override;
    void SetTopPlayers(const std::optional<std::vector<LeaderboardRow>>& rows, bool playerJoinsLater) override;

private:
    void AddListeners() override;
    void ShowTab(bool milestones);

    Ref<Button> _closeButton, _openMilestonesTabButton, _openLeaderboardTabButton;
    Ref<SceneObject> _openMilestonesTabOff, _openLeaderboardTabOff;
    Ref<SceneObject> _milestonesContent, _leaderboardContent;
    Ref<SceneObject> _milestoneRewardsContainer, _leaderboardRewardsContainer;
    // The marker that slides along the brackets.
    Ref<RectTransform> _leaderboardSlider;
    // A template may leave these out.
    Ref<LocalizedLabel> _titleLabel, _leaderboardRankLabel, _rankLabel, _championTitle;
    Ref<Button> _claimRewardsButton;
    Ref<SceneObject> _footer;
    Ref<Image> _eventImage;
    Ref<SceneObject> _topPlayersContainer;
    // Says why there are no players to show.
    Ref<LocalizedLabel> _topPlayersNote;

    std::vector<const LeaderboardRewardContainer*> _leaderboardRewards;
    ModelBindedList<const MilestoneRewardContainer*, MilestoneRewardViewElement> _milestoneRows;
    ModelBindedList<const LeaderboardRewardContainer*, LeaderboardRewardViewElement> _leaderboardRows;
    ModelBindedList<LeaderboardRow, LeaderboardPlayerViewElement> _playerRows;
};
