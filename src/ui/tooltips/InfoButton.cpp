/*
 * Opens a chest tooltip over its button when that is clicked, filled from the reward last set. The
 * click handler turns the reward into tooltip data, shows the bubble, sets up what dismisses it,
 * and then announces the opening so that other info buttons hide theirs. The button owns the
 * tooltip's handle, and dropping that handle takes the bubble away at once.
 */
#include "ui/tooltips/InfoButton.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/events/EventsManager.h"
#include "rewards/Reward.h"
#include "ui/tooltips/TooltipObject.h"
#include "ui/window/DialogRequests.h"

namespace {

constexpr float TooltipSeconds = 10;

// A reward that is not both a container and an IReward yields its bare name and no numbers. A
// manager card is read from its first content list, a chest through its box type.
TooltipChestData ContentsOf(IRewardDisplayData& reward) {
    TooltipChestData data{.nameKey = reward.Name()};
    auto* container = dynamic_cast<IRewardWithContent*>(&reward);
    const auto* item = dynamic_cast<const IReward*>(&reward);
    if (!container || !item) return data;
    if (item->Category() == ItemCategory::ManagerCard)
        TooltipChestParser::Parse(container->Content(0), reward.Name(), data);
    if (item->Category() == ItemCategory::Chest)
        TooltipChestParser::Parse(container->RewardBoxTypeId(), reward.Name(), data);
    return data;
}

}  // namespace

DESCRIBE(InfoButton) {
    type.Base<Component>()
        .Field("button", &InfoButton::_button)
        .Field("_tooltipObjectChest", &InfoButton::_tooltipObjectChest);
}

void InfoButton::SetRewardData(std::shared_ptr<IRewardDisplayData> rewardData) {
    // Without this, a second call would leave two click handlers, the older one still showing the
    // former reward.
    _disposables.Clear();
    _disposables += _button->OnClick().Subscribe([this, rewardData = std::move(rewardData)] {
        OpenItemTooltip(*rewardData);
        // This button's own listener is already in place by now and gets the event too; it ignores
        // it because the opener is this button.
        EventsManager::SendEvent(OpenTooltipGameEvent{this});
    });
}

void InfoButton::OpenItemTooltip(IRewardDisplayData& reward) {
    // Replacing the handle destroys the previous one, which gives up its bubble before the new one
    // is shown.
    _tooltip = std::make_unique<TooltipChest>(ContentsOf(reward), TooltipSeconds, _tooltipObjectChest);
    const Rect button = _button->GetRectTransform().ScreenRect();
    _tooltip->Show({button.Center().x, button.Max().y}, UILayerEnum::Notifications);
    WatchForDismissal();
}

void InfoButton::HideTooltip() {
    if (_tooltip) _tooltip->Hide();
}

void InfoButton::Dispose() {
    _disposables.Clear();
    ClearToolTip();
}

void InfoButton::WatchForDismissal() {
    // Dialogs remove the bubble at once, while another tooltip or a scrolling list lets it fade
    // out.
    const TooltipChest& tooltip = *_tooltip;
    EventsManager::AddListener<OpenDialogGameEvent>([this] { ClearToolTip(); }).AddTo(tooltip);
    EventsManager::AddListener<CloseDialogGameEvent>([this] { ClearToolTip(); }).AddTo(tooltip);
    EventsManager::AddListener<OpenTooltipGameEvent>([this](const OpenTooltipGameEvent& event) {
        if (event.Opener.Get() != this) HideTooltip();
    }).AddTo(tooltip);
    if (const Ref<ScrollView> list = GetComponentInParent<ScrollView>())
        list->OnValueChanged().Subscribe([this] { HideTooltip(); }).AddTo(tooltip);
}
