/*
 * Fills a manager's large card and switches its optional parts. SetManagerData has to come first:
 * it writes the texts and bars, even of parts that stay hidden, and resets what is visible. The
 * Show methods then mostly just turn parts on. Button clicks leave as the panel's own events, so
 * an owner need not know which buttons a template has.
 */
#include "windows/managers/details/ManagerDetailsPanel.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "rewards/fees/IRewardFee.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "windows/managers/ManagerFace.h"
#include "windows/managers/details/CardProgressPanel.h"

DESCRIBE(ManagerDetailsPanelBase) {
    type.Base<Component>()
        .Field("closeButton", &ManagerDetailsPanelBase::_closeButton)
        .Field("upgradeButton", &ManagerDetailsPanelBase::_upgradeButton)
        .Field("purchaseButton", &ManagerDetailsPanelBase::_purchaseButton)
        .Field("purchaseCostLabel", &ManagerDetailsPanelBase::_purchaseCostLabel)
        .Field("addedAmountObject", &ManagerDetailsPanelBase::_addedAmountObject)
        .Field("_addedAmountText", &ManagerDetailsPanelBase::_addedAmountText);
}

// Leaves the upgrade button as it is. ManagerDetailsPanel hides that one through its container.
void ManagerDetailsPanelBase::SetManagerData(const ManagerViewDataPtr& manager) {
    _manager = manager;
    GetComponent<ManagerFace>()->Show(*manager);
    if (_purchaseButton) _purchaseButton->Node().SetActive(false);
    if (_addedAmountObject) _addedAmountObject->SetActive(false);
}

void ManagerDetailsPanelBase::ShowGainedAmount(int amount) {
    if (!_addedAmountObject) return;
    _addedAmountObject->SetActive(true);
    // A template that names the object must name this text too, as only the object is checked.
    _addedAmountText->SetText(fmt::format("x{}", amount));
}

void ManagerDetailsPanelBase::ShowPurchaseButton(const IRewardFee& rewardFee) {
    if (!_purchaseButton) return;
    _purchaseButton->Node().SetActive(true);
    // The tone sets a purchase paid for by watching an ad apart from all other fees.
    _purchaseButton->GetComponent<Image>()->SetTone(rewardFee.FeeType() == RewardFeeType::AdRequired ? "amber"
                                                                                                     : "green");
    _purchaseCostLabel->SetRawText(Localize::TextOrItself(rewardFee.ButtonDescription()));
}

void ManagerDetailsPanelBase::Awake() {
    // A template without one of these buttons simply never raises the matching event.
    if (_closeButton) Keep(_closeButton->OnClick().Subscribe([this] { CloseButtonClicked(); }));
    if (_upgradeButton) Keep(_upgradeButton->OnClick().Subscribe([this] { UpgradeButtonClicked(); }));
    if (_purchaseButton) Keep(_purchaseButton->OnClick().Subscribe([this] { PurchaseButtonClicked(); }));
}

DESCRIBE(ManagerDetailsPanel) {
    using Self = ManagerDetailsPanel;
    type.Base<ManagerDetailsPanelBase>()
        .Field("bonusPanelCurrent", &Self::_bonusPanelCurrent)
        .Field("bonusPanelBeforeAndAfter", &Self::_bonusPanelBeforeAndAfter)
        .Field("automatedLabel", &Self::_automatedLabel)
        .Field("bonusValue", &Self::_bonusValue)
        .Field("bonusValueBeforeAndAfterUpgrade", &Self::_bonusValueBeforeAndAfterUpgrade)
        .Field("levelBeforeAndAfterUpgrade", &Self::_levelBeforeAndAfterUpgrade)
        .Field("nextLevelTextColor", &Self::_nextLevelTextColor)
        .Field("lockedLabel", &Self::_lockedLabel)
        .Field("glowParticles", &Self::_glowParticles)
        .Field("mainProgressPanel", &Self::_mainProgressPanel)
        .Field("bottomProgressPanel", &Self::_bottomProgressPanel)
        .Field("upgradeButtonContainer", &Self::_upgradeButtonContainer)
        .Field("upgradeCostLabel", &Self::_upgradeCostLabel);
}

// Ends with the sub-panels hidden and the card unlocked, so a panel reused for another manager
// keeps nothing switched on from the last one. Anything an owner shows must be shown again after
// this.
void ManagerDetailsPanel::SetManagerData(const ManagerViewDataPtr& manager) {
    ManagerDetailsPanelBase::SetManagerData(manager);
    // The colour tag is left open on purpose of layout: it covers the arrow and whatever is
    // appended after it. At displayed level 4 the level text reads 4 in the normal colour, then
    // the arrow and 5 in the next level's colour.
    const std::string then = fmt::format(" <color=#{}><sprite name=\"arrow\" tint=1> ", _nextLevelTextColor.ToHex());
    _automatedLabel->SetActive(manager->AutomatesLine());
    _bonusValue->SetText(manager->CurrentBonusText());
    _bonusValueBeforeAndAfterUpgrade->SetText(manager->CurrentBonusText() + then + manager->NextBonusText());
    _levelBeforeAndAfterUpgrade->SetText(fmt::format("{} {}{}{}", Localize::Text("manager_card_level"),
                                                     manager->DisplayedLevel, then, manager->DisplayedLevel + 1));
    // Both panels are filled though at most one is usually shown, so ShowProgressPanel can pick
    // either without the manager's data. This also puts their ghost bars back to no gain.
    for (const Ref<CardProgressPanel>& panel : {_mainProgressPanel, _bottomProgressPanel}) {
        if (panel)
            panel->SetValues(manager->CardsForUpgrade.first, manager->CardsForUpgrade.second,
                             manager->ManagerConfig->Rarity);
    }
    HideSubPanels();
    // Not covered by HideSubPanels, which hides the lock but does not touch the glow: this call
    // turns the glow back on.
    ShowLock(false);
}

// Turns one panel on without turning the other off. To change from one format to the other, call
// HideSubPanels in between.
void ManagerDetailsPanel::ShowBonusLabels(bool useBeforeAndAfterUpgradeFormat) {
    (useBeforeAndAfterUpgradeFormat ? _bonusPanelBeforeAndAfter : _bonusPanelCurrent)->SetActive(true);
}

// The glow is the reverse of the lock, so the two are never set apart here.
void ManagerDetailsPanel::ShowLock(bool isLocked) {
    _lockedLabel->SetActive(isLocked);
    if (_glowParticles) _glowParticles->SetActive(!isLocked);
}

void ManagerDetailsPanel::ShowProgressPanel(bool useBottomPanel, int gainedAmount) {
    // Asking for the bottom panel in a template that has none gives the main one.
    CardProgressPanel& panel = useBottomPanel && _bottomProgressPanel ? *_bottomProgressPanel : *_mainProgressPanel;
    panel.Node().SetActive(true);
    // With 4 cards held of 10 and a gain of 3, the ghost bar moves to 7. A gain of 0 leaves it
    // where SetManagerData put it.
    if (gainedAmount != 0) panel.SetGhostSliderValue(gainedAmount);
}

void ManagerDetailsPanel::ShowUpgradeButton(const std::string& costLabel) {
    _upgradeButtonContainer->SetActive(true);
    _upgradeCostLabel->SetText(costLabel);
}

// The automation label is not among these parts, as it depends on the manager and not on what the
// owner chooses to show.
void ManagerDetailsPanel::HideSubPanels() {
    for (const Ref<SceneObject>& part :
         {_bonusPanelCurrent, _bonusPanelBeforeAndAfter, _lockedLabel, _upgradeButtonContainer})
        part->SetActive(false);
    _mainProgressPanel->Node().SetActive(false);
    if (_bottomProgressPanel) _bottomProgressPanel->Node().SetActive(false);
}

DESCRIBE(LurvanManagerDetailsStore) {
    type.Base<ManagerDetailsPanelBase>().Field("addedAmountCardText", &LurvanManagerDetailsStore::_addedAmountCardText);
}

// Needs SetManagerData first, for the card counts in _manager. The base may return early for want
// of its own label, but the card text and the arrow are still updated.
void LurvanManagerDetailsStore::ShowGainedAmount(int amount) {
    ManagerDetailsPanelBase::ShowGainedAmount(amount);
    if (_addedAmountCardText) _addedAmountCardText->SetText(fmt::format("+{}", amount));
    // The gain is counted as if already held. With 8 of 10 cards, a gain of 3 makes 11 and shows
    // the arrow, while a gain of 1 makes 9 and hides it.
    const auto [held, needed] = _manager->CardsForUpgrade;
    if (const Ref<Image> arrow = GetComponent<ManagerFace>()->UpgradeArrow())
        arrow->Node().SetActive(held + amount >= needed);
}
