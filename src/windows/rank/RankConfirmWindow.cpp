/*
 * Asks the player to confirm a rank-up and raises ConfirmAction on a yes. The basic window shows
 * the reward's portrait. The derived one ignores the reward data and works out from the current
 * company which ranks to show and which cards apply. It reads the company only in SetRewards, so a
 * later change shows after another call.
 */
#include "windows/rank/RankConfirmWindow.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/systems/Systems.h"
#include "rewards/IRewardDisplayData.h"
#include "windows/rank/RankUnlocks.h"

DESCRIBE(RankConfirmWindow) {
    type.Base<UIWindow>()
        .Field("closeButton", &RankConfirmWindow::_closeButton)
        .Field("cancelButton", &RankConfirmWindow::_cancelButton)
        .Field("confirmButton", &RankConfirmWindow::_confirmButton)
        .Field("portrait", &RankConfirmWindow::_portrait);
}

DESCRIBE(LurvanRankConfirmWindow) {
    type.Base<RankConfirmWindow>()
        .Field("leftBadge", &LurvanRankConfirmWindow::_leftBadge)
        .Field("rightBadge", &LurvanRankConfirmWindow::_rightBadge)
        .Field("crops", &LurvanRankConfirmWindow::_crops)
        .Field("fields", &LurvanRankConfirmWindow::_fields)
        .Field("managers", &LurvanRankConfirmWindow::_managers)
        .Field("chest", &LurvanRankConfirmWindow::_chest);
}

void RankConfirmWindow::SetRewards(const std::shared_ptr<IRewardDisplayData>& rewardsData) {
    // Without a reward the sprite is set to an empty one, so no portrait from an earlier call
    // stays behind.
    _portrait->SetSprite(rewardsData ? rewardsData->Portrait() : Sprite());
}

void RankConfirmWindow::AddListeners() {
    CloseOnClick(_closeButton);
    CloseOnClick(_cancelButton);
    // Only raises the event; closing after a yes is left to whoever listens.
    OnClick(_confirmButton, [this] { ConfirmAction(); });
}

// The chest card is the template's: every rank-up brings its chest.
void LurvanRankConfirmWindow::SetRewards(const std::shared_ptr<IRewardDisplayData>&) {
    const AssemblyCompany& company = *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
    // At rank 4 the badges read 4 and 5, and the cards below are chosen for 5.
    const int nextRank = company.PrestigeLevel() + 1;
    _leftBadge->SetText(std::to_string(company.PrestigeLevel()));
    _rightBadge->SetText(std::to_string(nextRank));

    // One new line is enough to show both cards, as they stand for the same unlock.
    const bool bringsLine = RankUnlocks::FirstLine(company, nextRank) != nullptr;
    _crops->SetActive(bringsLine);
    _fields->SetActive(bringsLine);
    _managers->SetActive(RankUnlocks::AnyManager(company, nextRank));
    // Done after the cards are switched, so that the layout counts only those now active.
    SafeArea().RebuildLayout();
}
