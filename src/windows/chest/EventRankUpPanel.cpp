/*
 * Presents a new rank and slides away once the player continues. SetData fills the parts, puts the
 * panel at its default position and waits for one click; that click runs Hide, which slides the
 * panel down, calls the caller back and ends in Dispose. The waiting click and the running slide
 * are each held by a subscription, so Dispose can also end the panel early, and then the callback
 * is not called.
 */
#include "windows/chest/EventRankUpPanel.h"

#include "config/IconsSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "framework/systems/Systems.h"
#include "ui/localization/LocalizedLabel.h"
#include "windows/managers/list/ManagerCards.h"

DESCRIBE(EventRankUpPanel) {
    type.Base<Component>()
        .Field("_rectTransform", &EventRankUpPanel::_rectTransform)
        .Field("rankLabel", &EventRankUpPanel::_rankLabel)
        .Field("managersPanel", &EventRankUpPanel::_managersPanel)
        .Field("unlockedLinePanel", &EventRankUpPanel::_unlockedLinePanel)
        .Field("unlockedLineImage", &EventRankUpPanel::_unlockedLineImage)
        .Field("unlockedManagersCards", &EventRankUpPanel::_unlockedManagersCards)
        .Field("continueButton", &EventRankUpPanel::_continueButton)
        .Field("andMoreLabel", &EventRankUpPanel::_andMoreLabel)
        .Field("_animationLength", &EventRankUpPanel::_animationLength)
        .Field("DefaultPosition", &EventRankUpPanel::_defaultPosition);
}

void EventRankUpPanel::SetData(const std::optional<EventRankUpPanelData>& data, std::function<void()> onHideFinished) {
    Node().SetActive(data.has_value());
    // Without data the callback is neither kept nor called, so a caller that waits for it has to
    // go on by itself.
    if (!data) return;
    _rankLabel->SetText({{"LVL", std::to_string(data->Rank)}});
    ShowLine(data->UnlockedLine);
    ShowManagers(data->UnlockedManagers);
    // The last Hide left the panel below its parent, so each showing has to bring it back.
    _rectTransform->SetAnchoredPosition(_defaultPosition);
    // One click only: a second one during the slide would start Hide again with the same callback.
    _continueClicks = _continueButton->OnClickAsObservable().Take(1).Subscribe(
        [this, onHideFinished = std::move(onHideFinished)] { Hide(onHideFinished); });
}

void EventRankUpPanel::Dispose() {
    _continueClicks.Dispose();
    _animation.Dispose();
    Node().SetActive(false);
}

void EventRankUpPanel::ShowLine(const AssemblyElementId& line) {
    const bool unlocked = line != AssemblyElementId::EmptyId();
    _unlockedLinePanel->SetActive(unlocked);
    // The empty id stands for a rank that unlocks no line, so no icon is looked up for it.
    if (!unlocked) return;
    const IconsSettings& icons = *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->Settings()->Icons;
    _unlockedLineImage->SetSprite(icons.GetAssemblyElementIcon(line));
}

// Fills the fixed card slots in order and hides those left over. With 3 slots, 5 managers show
// three cards and a COUNT of 2, while 2 managers hide the third slot and the label.
void EventRankUpPanel::ShowManagers(const std::vector<std::shared_ptr<ManagerViewData>>& managers) {
    const std::size_t cards = _unlockedManagersCards.size();
    _managersPanel->SetActive(!managers.empty());
    _andMoreLabel->Node().SetActive(managers.size() > cards);
    // The sizes are unsigned, so the difference is taken only when there are more managers than
    // slots; otherwise it would wrap round to a huge number.
    if (managers.size() > cards) _andMoreLabel->SetText({{"COUNT", std::to_string(managers.size() - cards)}});
    for (std::size_t i = 0; i < cards; ++i) {
        _unlockedManagersCards[i]->Node().SetActive(i < managers.size());
        if (i < managers.size()) _unlockedManagersCards[i]->SetManager(managers[i]);
    }
}

void EventRankUpPanel::Hide(std::function<void()> onHideFinished) {
    // One parent height downwards with x unchanged: in a parent 1920 high the panel ends at y
    // -1920.
    const Vector2 below{_defaultPosition.x, -_rectTransform->ParentRect()->Height()};
    _animation = ObjectTweens::MoveAnchored(*_rectTransform, below, _animationLength)
                     .SetEase(Ease::InOutQuad)
                     .LinkTo(*this)
                     .OnComplete([this, onHideFinished = std::move(onHideFinished)] {
                         // Dispose comes last because it drops the animation whose handler holds
                         // this callback. It also hides the panel, so the callback must not show
                         // it again with SetData: that would be undone at once.
                         onHideFinished();
                         Dispose();
                     })
                     .AsSubscription();
}

DESCRIBE(RankUpAnimationCanScaleAboveOne) { type.Base<Component>(); }
