/*
 * Provides the manager cards used as window slots: a common base, and variants for locked,
 * unlocked and hired managers. SetManager binds a card to a manager and each override calls the
 * base first, which hides the card if there is none. Clicks go out twice, as the card's own event
 * for a direct owner and as a global event for whoever listens. The base also registers the card's
 * elements under the manager's ID, and takes them out again when the card is rebound or disabled.
 */
#include "windows/managers/slots/ManagerWindowElement.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/registered/IRegisteredElement.h"
#include "ui/registered/RegisteredElementsSystem.h"
#include "windows/managers/ManagerFace.h"

DESCRIBE(ManagerWindowElement) {
    type.Base<Component>()
        .Field("debugUpgradeButton", &ManagerWindowElement::_debugUpgradeButton)
        .Field("managerDetailsButton", &ManagerWindowElement::_managerDetailsButton)
        .Field("avatar", &ManagerWindowElement::_avatar)
        .Field("registeredElements", &ManagerWindowElement::_registeredElements);
}

void ManagerWindowElement::SetManager(const ManagerViewDataPtr& manager) {
    // Comes before the new manager is stored, so that elements do not stay registered under the
    // previous one's ID.
    for (const Ref<IRegisteredElement>& element : _registeredElements) element->Unregister();
    if (_debugUpgradeButton) _debugUpgradeButton->Node().SetActive(CommonCheatsScript::DeveloperMode());
    _manager = manager;
    Node().SetActive(_manager != nullptr);
    // The card is hidden by now, so its old contents can stay as they are.
    if (!_manager) return;
    if (const Ref<ManagerFace> face = GetComponent<ManagerFace>()) face->Show(*_manager);
    // Without a usable avatar the image keeps the sprite it had.
    if (_avatar && _manager->Avatar && !_manager->Avatar.IsMissing()) _avatar->SetSprite(_manager->Avatar);
    RegisterElements();
}

void ManagerWindowElement::Awake() {
    OnClick(_managerDetailsButton, [this] { OpenDetails(); });
    OnClick(_debugUpgradeButton, [this] {
        DebugUpgradeClick(_manager);
        EventsManager::SendEvent(DebugUpgradeManagerClickGameEvent{_manager});
    });
}

void ManagerWindowElement::OnDisable() {
    // The tutorial hiding an element must not make it forget the element.
    const Ref<RegisteredElementsSystem> registry = Systems::Find<RegisteredElementsSystem>();
    // The registry may be gone, in which case there is nothing to unregister from.
    if (!registry || registry->IsDuringForceStateLoop()) return;
    for (const Ref<IRegisteredElement>& element : _registeredElements) element->Unregister();
}

void ManagerWindowElement::OpenDetails() {
    // A copy, because a subscriber may bind this card to another manager; the global event must
    // still carry the one that was clicked.
    const ManagerViewDataPtr manager = _manager;
    ManagerDetailsClick(manager);
    EventsManager::SendEvent(OpenManagerDetailsClickGameEvent{manager});
}

// Templates may leave a button out, so a null one is skipped. The handler runs only while a
// manager is bound, which is why the handlers passed in do not check for one.
void ManagerWindowElement::OnClick(const Ref<Button>& button, std::function<void()> handler) {
    if (!button) return;
    Keep(button->OnClick().Subscribe([this, handler = std::move(handler)] {
        if (_manager) handler();
    }));
}

void ManagerWindowElement::RegisterElements() {
    if (!_manager) return;
    for (const Ref<IRegisteredElement>& element : _registeredElements) element->Register(_manager->ID.ToString());
}

DESCRIBE(UnlockedManagerWindowElement) { type.Base<ManagerWindowElement>(); }
DESCRIBE(LockedManagerWindowElement) {
    type.Base<ManagerWindowElement>().Field("unlockRankLabel", &LockedManagerWindowElement::_unlockRankLabel);
}

void LockedManagerWindowElement::SetManager(const ManagerViewDataPtr& manager) {
    // The base has to run in either case, as it hides the card when the manager is null.
    ManagerWindowElement::SetManager(manager);
    if (manager && _unlockRankLabel) _unlockRankLabel->SetText({{"RANK", std::to_string(manager->RequiredRank)}});
}

DESCRIBE(AvailableManagerWindowElement) {
    using Self = AvailableManagerWindowElement;
    type.Base<ManagerWindowElement>()
        .Field("upgradeButton", &Self::_upgradeButton)
        .Field("levelLabel", &Self::_levelLabel)
        .Field("nextBonusTextColor", &Self::_nextBonusTextColor)
        .Field("levelLabelBackground", &Self::_levelLabelBackground)
        .Field("upgradeButtonContainer", &Self::_upgradeButtonContainer)
        .Field("cardsProgressIndicatorContent", &Self::_cardsProgressIndicatorContent)
        .Field("cardsProgressSlider", &Self::_cardsProgressSlider)
        .Field("cardsProgressLabel", &Self::_cardsProgressLabel)
        .Field("cardsProgressRemainingLabel", &Self::_cardsProgressRemainingLabel)
        .Field("researchProgressSlider", &Self::_researchProgressSlider)
        .Field("researchProgressLabel", &Self::_researchProgressLabel);
}

// Can be called repeatedly for the same manager, which is how SetCanShowManagerUpgrade redraws the
// card.
void AvailableManagerWindowElement::SetManager(const ManagerViewDataPtr& manager) {
    ManagerWindowElement::SetManager(manager);
    if (!manager) return;
    // In both pairs the first number is what the player has and the second what the next level
    // needs.
    SetManagerCardsProgress(manager->CardsForUpgrade.first, manager->CardsForUpgrade.second);
    SetManagersResearchProgress(manager->ResearchPointsForUpgrade.first, manager->ResearchPointsForUpgrade.second);
    // The progress indicator gives way once there are cards enough, even if research points are
    // still short.
    if (_cardsProgressIndicatorContent) _cardsProgressIndicatorContent->SetActive(!manager->ReadyForUpgradeCards());
    if (_upgradeButtonContainer) _upgradeButtonContainer->SetActive(manager->CanBePromoted() && _canShowManagerUpgrade);
    ShowLevel(*manager);
}

void AvailableManagerWindowElement::SetCanShowManagerUpgrade(bool canShow) {
    _canShowManagerUpgrade = canShow;
    // Goes through the virtual SetManager, so overrides in derived classes run too. With no
    // manager bound, the flag is just kept for the next one.
    if (const ManagerViewDataPtr manager = Manager()) SetManager(manager);
}

void AvailableManagerWindowElement::Awake() {
    // Without this call the details and debug buttons would have no handlers.
    ManagerWindowElement::Awake();
    OnClick(_upgradeButton, [this] { Upgrade(); });
}

// With 3 of 10 cards the remaining label uses "collect_more_cards" with the value 7; with 0 of 10
// it uses "collect_cards" with 10. If there is no indicator container, the slider and labels are
// left alone as well.
void AvailableManagerWindowElement::SetManagerCardsProgress(int progress, int max) {
    if (!_cardsProgressIndicatorContent) return;
    ShowProgress(_cardsProgressSlider, _cardsProgressLabel, progress, max);
    if (_cardsProgressRemainingLabel) {
        _cardsProgressRemainingLabel->SetText(progress != 0 ? "collect_more_cards" : "collect_cards",
                                              {{"VALUE", std::to_string(max - progress)}});
    }
}

void AvailableManagerWindowElement::SetManagersResearchProgress(int progress, int max) {
    ShowProgress(_researchProgressSlider, _researchProgressLabel, progress, max);
}

std::string AvailableManagerWindowElement::NextLevelText(const std::string& next) const {
    // Appended to the current level, hence the leading space: a manager at 4 reads 4, the sprite,
    // then a coloured 5.
    return fmt::format(" <sprite=0> <color=#{}>{}", _nextBonusTextColor.ToHex(), next);
}

// Level decides whether the label shows at all, while the number in it comes from DisplayedLevel.
void AvailableManagerWindowElement::ShowLevel(const ManagerViewData& manager) {
    if (_levelLabelBackground) _levelLabelBackground->SetEnabled(manager.Level > 0);
    if (!_levelLabel) return;
    std::string level = std::to_string(manager.DisplayedLevel);
    if (manager.CanBePromoted() && _canShowManagerUpgrade)
        level += NextLevelText(std::to_string(manager.DisplayedLevel + 1));
    _levelLabel->Node().SetActive(manager.Level > 0);
    _levelLabel->SetText({{"LVL", level}});
}

void AvailableManagerWindowElement::ShowProgress(const Ref<Slider>& slider, const Ref<LocalizedLabel>& label,
                                                 int progress, int max) const {
    if (slider) {
        // The maximum goes first, so that the value is set against the new range and not the one
        // left by the previous manager.
        slider->SetMaxValue(static_cast<float>(max));
        slider->SetValue(static_cast<float>(progress));
    }
    if (label)
        label->SetText(ProgressLabelLocKey(), {{"CURR", std::to_string(progress)}, {"MAX", std::to_string(max)}});
}

void AvailableManagerWindowElement::Upgrade() {
    // Held locally, so that both events below name the clicked manager even if a subscriber
    // rebinds the card.
    const ManagerViewDataPtr manager = Manager();
    // Read before the event is raised, as a handler could change the subscriptions. It tells
    // global listeners that the card's owner has already dealt with the click;
    // ManagersWindowMediator then leaves it alone.
    const bool handled = UpgradeManagerClick.HasSubscribers();
    UpgradeManagerClick(manager->ID);
    EventsManager::SendEvent(UpgradeManagerClickGameEvent{manager, handled});
    EventsManager::SendEvent(AnalyticsUpgradeManagerGameEvent{manager, ManagerUpgradePlacement::ProductionLineWindow});
}
