/*
 * Fills the window that shows a single objective and passes its skip button on as an event.
 * SetReward and SetObjective are independent: the first chooses one picture for the reward, the
 * second writes the description, icons, progress and medals. The only state kept between calls is
 * the last progress text, which decides whether the bar is touched. The Lurvan variant lets the
 * base fill everything and then puts a face over the task icon.
 */
#include "windows/objectives/ObjectiveDetailsWindow.h"

#include <fmt/format.h>

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "rewards/RewardDisplayDataExtensions.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/objectives/Objective.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/rewards/RewardPanel.h"
#include "windows/objectives/LurvanAvatar.h"

namespace {

// A missing panel skips the whole preview, but a panel that is present needs its image too, since
// the image is used unchecked.
void ShowPreview(const Ref<SceneObject>& panel, const Ref<Image>& image, const Sprite& sprite) {
    if (!panel) return;
    panel->SetActive(static_cast<bool>(sprite));
    image->SetSprite(sprite);
}

}  // namespace

DESCRIBE(ObjectiveDetailsWindow) {
    using Self = ObjectiveDetailsWindow;
    type.Base<UIWindow>()
        .Field("closeButton", &Self::_closeButton)
        .Field("skipButton", &Self::_skipButton)
        .Field("skipButtonContainer", &Self::_skipButtonContainer)
        .Field("cardPanel", &Self::_cardPanel)
        .Field("cardImage", &Self::_cardImage)
        .Field("portraitPanel", &Self::_portraitPanel)
        .Field("portraitImage", &Self::_portraitImage)
        .Field("iconPanel", &Self::_iconPanel)
        .Field("iconImage", &Self::_iconImage)
        .Field("rewardPanel", &Self::_rewardPanel)
        .Field("taskDescription", &Self::_taskDescription)
        .Field("_taskIcon", &Self::_taskIcon)
        .Field("_taskAdditiveIcon", &Self::_taskAdditiveIcon)
        .Field("progressSlider", &Self::_progressSlider)
        .Field("progressLabel", &Self::_progressLabel)
        .Field("medalsPanel", &Self::_medalsPanel)
        .Field("numMedalsLabel", &Self::_numMedalsLabel);
}

DESCRIBE(LurvanObjectiveDetailsWindow) {
    using Self = LurvanObjectiveDetailsWindow;
    type.Base<ObjectiveDetailsWindow>()
        .Field("managerContainer", &Self::_managerContainer)
        .Field("managerAvatar", &Self::_managerAvatar)
        .Field("managerTable", &Self::_managerTable)
        .Field("managerArrow", &Self::_managerArrow);
}

void ObjectiveDetailsWindow::AddListeners() {
    // Only raises the event; whoever subscribes decides whether the skip is allowed.
    OnClick(_skipButton, [this] { SkipButtonClicked(); });
    CloseOnClick(_closeButton);
}

// At most one preview is shown, in the order card, portrait, icon. A manager card leaves the look
// empty, which clears the other two, and a look with a portrait suppresses its own icon. A reward
// whose look has both therefore shows just the portrait. With no reward the look stays empty as
// well.
void ObjectiveDetailsWindow::SetReward(const std::shared_ptr<IRewardDisplayData>& reward) {
    _rewardPanel->SetReward(reward);
    const auto card = RewardDisplayDataExtensions::UseManagerCard(reward);
    const RewardLook look = reward && !card ? reward->Look() : RewardLook();
    ShowPreview(_cardPanel, _cardImage, card ? card->Portrait() : Sprite());
    ShowPreview(_portraitPanel, _portraitImage, look.Portrait);
    ShowPreview(_iconPanel, _iconImage, look.Portrait ? Sprite() : look.Icon);
}

void ObjectiveDetailsWindow::SetObjective(const Objective& objective) {
    // An empty description hides its label instead of leaving a blank one.
    _taskDescription->Node().SetActive(!objective.DescriptionLabel().empty());
    _taskDescription->SetRawText(objective.DescriptionLabel());

    // No mission icon is treated as an empty one, so both images are hidden.
    const MissionIcon icon = objective.GetMissionIcon().value_or(MissionIcon());
    ShowSpriteIfAny(_taskIcon, icon.Main);
    ShowSpriteIfAny(_taskAdditiveIcon, icon.Additive);

    // The bar moves only with the figures beside it.
    if (const std::string progress = objective.ProgressToDisplay(); progress != _lastProgress) {
        // The text is what gets compared, so progress that does not alter the text does not move
        // the slider. The stored text starts empty, so an objective that has no text from the
        // start leaves both label and slider as the template set them.
        _lastProgress = progress;
        if (!progress.empty()) _progressLabel->SetText(progress);
        _progressSlider->SetNormalizedValue(objective.Progress());
    }
    // Zero medals hide the panel; the label is written regardless, so 3 reads x3 and a hidden
    // panel holds x0.
    _medalsPanel->SetActive(objective.Medals > 0);
    _numMedalsLabel->SetText(fmt::format("x{}", objective.Medals));
}

void LurvanObjectiveDetailsWindow::SetObjective(const Objective& objective) {
    // The base must run first: it switches the task icon on whenever there is a sprite, so in the
    // opposite order the icon would come back beside the face. When no face is found, the icon
    // stays as the base left it.
    ObjectiveDetailsWindow::SetObjective(objective);
    if (LurvanAvatar::Show(&objective, {_managerContainer, _managerAvatar, _managerTable, _managerArrow}))
        _taskIcon->Node().SetActive(false);
}
