/*
 * Draws an event's rewards, the player's standing and the top of the board from what its setters
 * are handed. Three lists bind model items to row prefabs; the two setters for a current reward
 * then mark rows or move the marker, so the rewards have to be set before them. A click switches
 * tabs here, closes the window, or goes out through ClaimRewardsClick to whoever has subscribed.
 */
#include "windows/events/details/EventDetailsWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "events/company/EventRewardContainers.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/window/UIWindowContainer.h"
#include "world/theme/IAvatarCustomizationSystem.h"

namespace {

// Shared by both reward tables. The sort after the binding puts the rows in the order of prizes,
// which SetCurrentLeaderboardReward counts on when it turns an index into a height. The prizes are
// bare pointers that later calls read again, so the containers must outlive the rows.
template <class Prize, class Row>
void Fill(ModelBindedList<const Prize*, Row>& rows, const std::vector<const Prize*>& prizes,
          Ref<SceneObject> container) {
    rows.SetModeElements(prizes, UIWindowContainer::Current().GetPrefab<Row>(), container,
                         [](const Prize* prize, Row& row) { row.SetReward(*prize); });
    rows.SortElementsByData(prizes);
}

}  // namespace

DESCRIBE(EventDetailsWindow) {
    using Window = EventDetailsWindow;
    type.Base<UIWindow>()
        .Field("titleLabel", &Window::_titleLabel)
        .Field("leaderboardRankLabel", &Window::_leaderboardRankLabel)
        .Field("openMilestonesTabButton", &Window::_openMilestonesTabButton)
        .Field("openMilestonesTabOff", &Window::_openMilestonesTabOff)
        .Field("openLeaderboardTabButton", &Window::_openLeaderboardTabButton)
        .Field("openLeaderboardTabOff", &Window::_openLeaderboardTabOff)
        .Field("claimRewardsButton", &Window::_claimRewardsButton)
        .Field("footer", &Window::_footer)
        .Field("closeButton", &Window::_closeButton)
        .Field("milestoneRewardsContainer", &Window::_milestoneRewardsContainer)
        .Field("leaderboardRewardsContainer", &Window::_leaderboardRewardsContainer)
        .Field("milestonesContent", &Window::_milestonesContent)
        .Field("leaderboardContent", &Window::_leaderboardContent)
        .Field("leaderboardSlider", &Window::_leaderboardSlider)
        .Field("rankLabel", &Window::_rankLabel)
        .Field("championTitle", &Window::_championTitle)
        .Field("eventImage", &Window::_eventImage)
        .Field("topPlayersContainer", &Window::_topPlayersContainer)
        .Field("topPlayersNote", &Window::_topPlayersNote);
}

void EventDetailsWindow::AddListeners() {
    OnClick(_openMilestonesTabButton, [this] { ShowTab(true); });
    OnClick(_openLeaderboardTabButton, [this] { ShowTab(false); });
    OnClick(_claimRewardsButton, [this] { ClaimRewardsClick(); });
    OnClick(_closeButton, [this] {
        BridgeLog::Log("Closing Leaderboard Window", LogMessageType::UI);
        TriggerClose();
    });
}

// One flag drives all six switches, so the two tabs can't be open together. The open tab's button
// gives way to its Off object and can't be clicked again. Nothing calls this before a click, so
// the template decides which tab is seen first.
void EventDetailsWindow::ShowTab(bool milestones) {
    _milestonesContent->SetActive(milestones);
    _openMilestonesTabOff->SetActive(milestones);
    _openMilestonesTabButton->Node().SetActive(!milestones);
    _leaderboardContent->SetActive(!milestones);
    _openLeaderboardTabOff->SetActive(!milestones);
    _openLeaderboardTabButton->Node().SetActive(milestones);
}

void EventDetailsWindow::SetMilestoneRewards(std::vector<const MilestoneRewardContainer*> rewards) {
    Fill(_milestoneRows, rewards, _milestoneRewardsContainer);
}

// Needs the rows from SetMilestoneRewards. CanClaim is asked for each row, so several can be
// marked at once, and a later call with another rank clears marks as well as setting them.
void EventDetailsWindow::SetCurrentMilestoneReward(int eventRank) {
    _milestoneRows.ForeachViewElement([=](const MilestoneRewardContainer* milestone, MilestoneRewardViewElement& row) {
        row.SetHighlighted(milestone->CanClaim(eventRank));
    });
}

void EventDetailsWindow::SetLeaderboardRewards(std::vector<const LeaderboardRewardContainer*> rewards) {
    // Kept beyond the filling, since SetCurrentLeaderboardReward takes the titles and the number
    // of brackets from here.
    _leaderboardRewards = std::move(rewards);
    Fill(_leaderboardRows, _leaderboardRewards, _leaderboardRewardsContainer);
    // An index into the former list may mean another bracket in this one, so the marker and the
    // rank text go until a new index is given.
    SetCurrentLeaderboardReward(-1);
}

// The index counts from 0 in the order given to SetLeaderboardRewards and must be below their
// number: at() throws for one past the end.
void EventDetailsWindow::SetCurrentLeaderboardReward(int bracketIndex) {
    _leaderboardSlider->Node().SetActive(bracketIndex >= 0);
    if (_leaderboardRankLabel)
        _leaderboardRankLabel->SetRawText(bracketIndex >= 0 ? _leaderboardRewards.at(bracketIndex)->Title() : "");
    if (bracketIndex < 0) return;

    // Brackets count downwards from the top, where the anchor is 1, and are taken to be equally
    // high. With 4 of them, index 0 gives 1 - 0.5 / 4 = 0.875 and index 3 gives 0.125, the middle
    // of the first and the last quarter.
    const float middleOfRow = 1 - (bracketIndex + 0.5f) / static_cast<float>(_leaderboardRewards.size());
    // Both anchors get the same height, so the marker is pinned to a point and not stretched; x
    // stays as the template has it.
    _leaderboardSlider->SetAnchorMin({_leaderboardSlider->AnchorMin().x, middleOfRow});
    _leaderboardSlider->SetAnchorMax({_leaderboardSlider->AnchorMax().x, middleOfRow});
}

// Switches the label's node alone. Its text comes from SetCurrentLeaderboardReward, so the two
// calls may come in either order.
void EventDetailsWindow::SetLeaderboardInfoPanelActive(bool active) {
    if (_leaderboardRankLabel) _leaderboardRankLabel->Node().SetActive(active);
}

void EventDetailsWindow::SetRewardClaimPossible(bool possible) {
    if (_claimRewardsButton) _claimRewardsButton->Node().SetActive(possible);
    if (_footer) _footer->SetActive(possible);
}

void EventDetailsWindow::SetEventSprite(Sprite sprite) {
    if (_eventImage) _eventImage->SetSprite(std::move(sprite));
}

void EventDetailsWindow::SetTitle(std::string_view key) {
    if (_titleLabel) _titleLabel->SetText(key);
}

void EventDetailsWindow::SetChampionTitle(std::string_view key) {
    if (_championTitle) _championTitle->SetText(key);
}

void EventDetailsWindow::SetRank(int rank, const AvatarViewDescription& avatar) {
    // The avatar belongs to the customization system and not to a field of this window, so it is
    // set even where the template has no rank label.
    Systems::Get<IAvatarCustomizationSystem>()->Avatar().SetAvatar(rank, avatar);
    if (_rankLabel) _rankLabel->SetText({{"LVL", std::to_string(rank)}});
}

// No value means that the board could not be read, an empty vector that it was read and has nobody
// on it. Both bind an empty list and differ in the note alone.
void EventDetailsWindow::SetTopPlayers(const std::optional<std::vector<LeaderboardRow>>& rows, bool playerJoinsLater) {
    if (!_topPlayersContainer) return;
    const std::vector<LeaderboardRow> shown = rows.value_or(std::vector<LeaderboardRow>{});
    _playerRows.SetModeElements(
        shown, UIWindowContainer::Current().GetPrefab<LeaderboardPlayerViewElement>(), _topPlayersContainer,
        [](const LeaderboardRow& row, LeaderboardPlayerViewElement& view) { view.SetRow(row); });
    _playerRows.SortElementsByData(shown);
    if (!_topPlayersNote) return;
    // The first match wins. Ten rows with playerJoinsLater set still get
    // event_board_after_rank_up, so a note can stand beside players; null hides it.
    const char* note = !rows              ? "event_board_unavailable"
                       : playerJoinsLater ? "event_board_after_rank_up"
                       : shown.empty()    ? "event_board_empty"
                                          : nullptr;
    _topPlayersNote->Node().SetActive(note != nullptr);
    if (note) _topPlayersNote->SetText(note);
}
