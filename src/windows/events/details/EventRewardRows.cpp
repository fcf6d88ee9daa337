/*
 * Fills the rows of the event window's three lists, each from one model item. A row can be filled
 * or marked again, so those that recolour their background remember the template's colour from the
 * first time and go back to it. NameOf decides what a player is called on the board, and shortens
 * a typed name before it is turned into literal text.
 */
#include "windows/events/details/EventRewardRows.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/text/Markup.h"
#include "engine/ui/Image.h"
#include "events/company/EventRewardContainers.h"
#include "rewards/Reward.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/rewards/RewardCaptions.h"
#include "ui/tooltips/InfoButton.h"

DESCRIBE(MilestoneRewardViewElement) {
    using Row = MilestoneRewardViewElement;
    type.Base<Component>()
        .Field("background", &Row::_background)
        .Field("highlightedColor", &Row::_highlightedColor)
        .Field("rankLabel", &Row::_rankLabel)
        .Field("rewardNameLabel", &Row::_rewardNameLabel)
        .Field("rewardIcon", &Row::_rewardIcon)
        .Field("rewardDescription", &Row::_rewardDescription)
        .Field("rewardInfoLabel", &Row::_rewardInfoLabel)
        .Field("infoButton", &Row::_infoButton)
        .Field("completedContent", &Row::_completedContent);
}

// Ends with the highlight off, so SetHighlighted has to come after it.
void MilestoneRewardViewElement::SetReward(const MilestoneRewardContainer& milestone) {
    Reward& reward = milestone.GetReward();
    _rankLabel->SetRawText(std::to_string(milestone.RequiredRank()));
    _rewardNameLabel->SetText(milestone.RewardTitleLocKey());
    _rewardIcon->SetSprite(reward.Icon());
    _rewardDescription->SetRawText(RewardCaptions::Title(reward));

    // A reward shows either its quantity or the info button. Both nodes are switched on every
    // call, so a row filled again with the other kind keeps nothing of the last.
    _rewardInfoLabel->Node().SetActive(reward.HasQuantity());
    _infoButton->Node().SetActive(!reward.HasQuantity());
    if (reward.HasQuantity())
        _rewardInfoLabel->SetRawText(reward.Quantity());
    else
        _infoButton->SetRewardData(reward.RewardDisplayData());
    SetHighlighted(false);
}

void MilestoneRewardViewElement::SetHighlighted(bool highlighted) {
    // Read once, before the first recolouring. Read again on a highlighted row, it would take the
    // highlight for the row's own colour, and the row could not go back.
    if (!_ownColor) _ownColor = _background->GetColor();
    _background->SetColor(highlighted ? _highlightedColor : *_ownColor);
    _completedContent->SetActive(highlighted);
}

DESCRIBE(LeaderboardRewardViewElement) {
    using Row = LeaderboardRewardViewElement;
    type.Base<Component>()
        .Field("leaderboardPosition", &Row::_leaderboardPosition)
        .Field("rewardName", &Row::_rewardName)
        .Field("rewardDescription", &Row::_rewardDescription)
        .Field("rewardIcon", &Row::_rewardIcon);
}

void LeaderboardRewardViewElement::SetReward(const LeaderboardRewardContainer& bracket) {
    // The bracket's position and title are ready texts, so they are set raw and not looked up by
    // key.
    _leaderboardPosition->SetRawText(bracket.Position());
    _rewardName->SetRawText(bracket.Title());
    _rewardDescription->SetRawText(RewardCaptions::Title(bracket.GetReward()));
    _rewardIcon->SetSprite(bracket.GetReward().Icon());
}

DESCRIBE(LeaderboardPlayerViewElement) {
    using Row = LeaderboardPlayerViewElement;
    type.Base<Component>()
        .Field("background", &Row::_background)
        .Field("ownColor", &Row::_ownColor)
        .Field("placeLabel", &Row::_placeLabel)
        .Field("nameLabel", &Row::_nameLabel)
        .Field("scoreLabel", &Row::_scoreLabel);
}

void LeaderboardPlayerViewElement::SetRow(const LeaderboardRow& row) {
    // Here the template's colour is the one for other players, while the described _ownColor marks
    // the player's row.
    if (!_otherColor) _otherColor = _background->GetColor();
    _background->SetColor(row.own ? _ownColor : *_otherColor);
    _placeLabel->SetRawText(std::to_string(row.place));
    _nameLabel->SetRawText(NameOf(row));
    _scoreLabel->SetRawText(std::to_string(row.score));
}

namespace {

// The longest name that a player can choose. A name that came in longer by another way (a phone's game-services
// name, say) is cut there, so that the row stays one line beside its score.
constexpr std::size_t LongestName = 25;

// Counts characters and not bytes: DecodeNext moves end past one character at a time, so the cut
// can't fall inside one. A name of 25 characters comes back whole. One of 26 or more is cut after
// the 24th, and the ellipsis makes it 25 again.
std::string Shortened(const std::string& name) {
    std::size_t end = 0, characters = 0, cut = 0;
    while (end < name.size()) {
        Strings::DecodeNext(name, end);
        if (++characters == LongestName - 1) cut = end;
        // Past the longest, the last character that fits makes room for the mark that more followed.
        if (characters > LongestName) return name.substr(0, cut) + "\u2026";
    }
    return name;
}

}  // namespace

// The player's own row is tested first, so it reads as theirs even when it has a name. Shortening
// comes before Literal, so that only typed characters are counted and the cut can't split what
// Literal may add.
std::string LeaderboardPlayerViewElement::NameOf(const LeaderboardRow& row) {
    if (row.own) return Localize::Text("event_board_you");
    // Shown as the player typed it: tags in it are letters like any other.
    if (!row.name.empty()) return Markup::Literal(Shortened(row.name));
    // The end of the account's id tells two players without names apart.
    std::string tail = row.id.substr(row.id.size() - std::min<std::size_t>(row.id.size(), 4));
    // The tail is the last four characters, or the whole of a shorter id: a1b2c3 reads B2C3 and x7
    // reads X7. The lambda takes unsigned char because std::toupper is undefined for negative
    // values other than EOF.
    std::ranges::transform(tail, tail.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return Localize::Text("event_board_guest", {{"ID", tail}});
}
