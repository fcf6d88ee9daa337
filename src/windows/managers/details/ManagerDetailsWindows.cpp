/*
 * Implements the windows that show one manager in detail. The fullscreen base keeps the current
 * manager in _manager and drives a ManagerDetailsPanelBase; the two concrete fullscreen windows
 * differ only in how they word the price. SetManager only stores the data, so
 * SetUpgradeButtonInteractive has to follow it to draw the panel. A click on the upgrade button
 * runs Promote, which raises the window's event and then draws the panel again.
 */
#include "windows/managers/details/ManagerDetailsWindows.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"
#include "framework/events/EventsManager.h"
#include "ui/localization/Localize.h"
#include "ui/widgets/CurrencyPanel.h"
#include "ui/window/CurrencyIcon.h"
#include "windows/managers/details/ManagerDetailsPanel.h"

DESCRIBE(ManagerDetailsFullscreenWindowBase) {
    using Self = ManagerDetailsFullscreenWindowBase;
    type.Base<UIWindow>()
        .Field("managerDetailsPanel", &Self::_managerDetailsPanel)
        .Field("currencyPanel", &Self::_currencyPanel)
        .Field("useBottomCardsProgressPanel", &Self::_useBottomCardsProgressPanel);
}

void ManagerDetailsFullscreenWindowBase::SetManager(const ManagerViewDataPtr& manager) {
    _manager = manager;
    // Without anyone to show there is nothing to promote either.
    if (!manager) _managerDetailsPanel->HideSubPanels();
}

// Needs a manager to have been set, since _manager is dereferenced at once. At level 0 the lock
// shows and nothing else follows; at level 10 of 10 neither lock nor bonus labels show; at level 3
// of 10 the panel shows either the priced button or the progress panel, as the argument says.
void ManagerDetailsFullscreenWindowBase::SetUpgradeButtonInteractive(bool interactive) {
    ManagerDetailsPanelBase& panel = *_managerDetailsPanel;
    const bool hired = _manager->Level > 0;
    const bool canGrow = hired && _manager->Level < _manager->MaxLevel;
    panel.SetManagerData(_manager);
    panel.ShowBonusLabels(canGrow);
    panel.ShowLock(!hired);
    if (!canGrow) return;
    interactive ? panel.ShowUpgradeButton(CostLabel(_manager->ResearchPointsForUpgrade.second))
                : panel.ShowProgressPanel(_useBottomCardsProgressPanel, 0);
}

void ManagerDetailsFullscreenWindowBase::AddListeners() {
    _disposables += _managerDetailsPanel->CloseButtonClicked.Subscribe([this] { TriggerClose(); });
    _disposables += _managerDetailsPanel->UpgradeButtonClicked.Subscribe([this] { Promote(); });
}

void ManagerDetailsFullscreenWindowBase::Promote() {
    // The button stays subscribed even when SetManager was given null.
    if (!_manager) return;
    // Subscribers run first, so whatever they change in the manager is already counted when
    // CanBePromoted is asked for the redraw.
    _upgradeManagerClick(_manager->ID);
    SetUpgradeButtonInteractive(_manager->CanBePromoted());
    EventsManager::SendEvent(AnalyticsUpgradeManagerGameEvent{_manager, ManagerUpgradePlacement::ManagerWindow});
}

DESCRIBE(ManagerDetailsFullscreenWindow) { type.Base<ManagerDetailsFullscreenWindowBase>(); }

std::string ManagerDetailsFullscreenWindow::CostLabel(int research) const {
    // Icon and number are joined without a space.
    return CurrencyIcon::RESEARCH + std::to_string(research);
}

DESCRIBE(LurvanManagerDetailsFullscreenWindow) { type.Base<ManagerDetailsFullscreenWindowBase>(); }

std::string LurvanManagerDetailsFullscreenWindow::CostLabel(int research) const {
    return fmt::format("{} {} {}", Localize::Text("promote_manager"), CurrencyIcon::RESEARCH, research);
}

DESCRIBE(ManagerDetailsWindow) {
    type.Base<UIWindow>()
        .Field("managerView", &ManagerDetailsWindow::_managerView)
        .Field("closeButton", &ManagerDetailsWindow::_closeButton);
}
