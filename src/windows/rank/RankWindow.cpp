/*
 * Draws the player's rank and mission progress, and turns taps into the events of IRankWindow
 * without deciding what they lead to. SetRank does the drawing from the numbers it is given, so it
 * can be called again whenever they change. The avatar belongs to a separate system, and the
 * window does without it where that system is absent.
 */
#include "windows/rank/RankWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/systems/Systems.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/widgets/TiledSlider.h"
#include "world/theme/IAvatarCustomizationSystem.h"

DESCRIBE(RankWindow) {
    type.Base<UIWindow>()
        .Field("slider", &RankWindow::_slider)
        .Field("rankUpSlider", &RankWindow::_rankUpSlider)
        .Field("nextRankMissionsLabel", &RankWindow::_nextRankMissionsLabel)
        .Field("rankLabel", &RankWindow::_rankLabel)
        .Field("rankUpButton", &RankWindow::_rankUpButton)
        .Field("closeButton", &RankWindow::_closeButton)
        .Field("customizeButton", &RankWindow::_customizeButton)
        .Field("_rays", &RankWindow::_rays)
        .Field("_raysRotationSpeed", &RankWindow::_raysRotationSpeed);
}

void RankWindow::SetRank(int rank, int numMission, int maxMissions, const AvatarViewDescription& avatar) {
    if (const auto avatars = Systems::TryGet<IAvatarCustomizationSystem>()) avatars->Avatar().SetAvatar(rank, avatar);
    _slider->SetMax(maxMissions);
    _slider->SetValue(numMission);
    _rankLabel->SetText(std::to_string(rank));
    _nextRankMissionsLabel->SetText({{"NUM", std::to_string(numMission)}, {"MAX", std::to_string(maxMissions)}});

    // Reaching the count exactly is enough: 4 of 5 keeps the bar, 5 of 5 swaps it for the button.
    // The same flag drives all three objects, so the bar and the button never show together.
    const bool canRankUp = numMission >= maxMissions;
    _rankUpButton->Node().SetActive(canRankUp);
    _rankUpSlider->SetActive(canRankUp);
    _slider->Node().SetActive(!canRankUp);
}

void RankWindow::Update() { _rays->SetLocalRotation(_rays->LocalRotation() * Math::Euler({0, 0, _raysRotationSpeed})); }

void RankWindow::AddListeners() {
    OnClick(_customizeButton, [this] { CustomizeClick(); });
    OnClick(_rankUpButton, [this] { RankUpClick(); });
    CloseOnClick(_closeButton);
}

void RankWindow::OnShowAnimationStartHandler() {
    UIWindow::OnShowAnimationStartHandler();
    if (const auto avatars = Systems::TryGet<IAvatarCustomizationSystem>()) avatars->Avatar().ResetAnimation();
}
