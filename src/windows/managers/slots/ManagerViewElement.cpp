/*
 * Fills a compact row with a manager's name, level, portrait and bonus text, or with a text for an
 * empty slot. SetManager is the way in: it sets which buttons show from the given state, then
 * binds the row to the manager. Subscriptions for the bound manager live in _managerDisposables
 * and are dropped at the next call, so one row can be used for one manager after another.
 */
#include "windows/managers/slots/ManagerViewElement.h"

#include "economy/managers/Manager.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(ManagerViewElement) {
    type.Base<Component>()
        .Field("DetailsButton", &ManagerViewElement::_detailsButton)
        .Field("AssignButton", &ManagerViewElement::_assignButton)
        .Field("FreeButton", &ManagerViewElement::_freeButton)
        .Field("StatsPanel", &ManagerViewElement::_statsPanel)
        .Field("assemblyNameLabel", &ManagerViewElement::_assemblyNameLabel)
        .Field("boosterDescription", &ManagerViewElement::_boosterDescription)
        .Field("nameRankLabel", &ManagerViewElement::_nameRankLabel)
        .Field("portrait", &ManagerViewElement::_portrait);
}

// An unlisted type gives an empty string, which ShowDescription turns into a blank text rather
// than looking it up as a key.
std::string ManagerViewElement::TypeToDescription(ManagerBonusType bonusType) {
    switch (bonusType) {
        case ManagerBonusType::ProductionBoost: return "value_boost_desc";
        case ManagerBonusType::Capacity: return "movement_boost_desc";
        case ManagerBonusType::Discount: return "upgrade_cost_desc";
        case ManagerBonusType::LoadingSpeed: return "loading_boost_desc";
        case ManagerBonusType::CriticalChance: return "chance_boost_desc";
        case ManagerBonusType::CriticalValue: return "critical_value_boost_desc";
        default: return {};
    }
}

void ManagerViewElement::SetManager(Manager* manager, DescriptionState state, std::string_view headerTextTranslated,
                                    std::function<void(Manager&)> detailsClickCallback) {
    // Has to come before the new binding. Otherwise the previous manager's level would still
    // redraw this row, and a click on the details button would run the old callback besides the
    // new one.
    _managerDisposables.Clear();
    _bindedManager = manager;
    _assemblyNameLabel->SetText(headerTextTranslated);
    // Free offers the assign button and blocks the details button, Hired offers the free button,
    // and Stats shows the panel. None shows none of these three but leaves the details button
    // usable.
    if (_assignButton) _assignButton->Node().SetActive(state == DescriptionState::Free);
    if (_detailsButton) _detailsButton->SetInteractable(state != DescriptionState::Free);
    if (_freeButton) _freeButton->Node().SetActive(state == DescriptionState::Hired);
    if (_statsPanel) _statsPanel->SetActive(state == DescriptionState::Stats);
    _portrait->SetEnabled(manager != nullptr);
    _boosterDescription->Node().SetActive(manager != nullptr);
    // An empty slot ends here, with no subscriptions, so ShowName and the details handler can
    // count on a bound manager.
    if (!manager) return _nameRankLabel->SetText(Localize::Text("empty_manager_slot"));
    ShowDescription(TypeToDescription(manager->MainBonusType));

    // The name text of a bound manager is written only through this subscription, since ShowName
    // has no other caller.
    _managerDisposables += manager->Level().Subscribe([this] { ShowName(); });
    if (_detailsButton && detailsClickCallback) {
        // The callback is copied into the handler because it must outlive this call. The manager
        // is looked up at the time of the click.
        _managerDisposables += _detailsButton->OnClick().Subscribe(
            [this, detailsClickCallback] { detailsClickCallback(*_bindedManager); });
    }
}

void ManagerViewElement::ShowName() {
    const Manager& manager = *_bindedManager;
    _nameRankLabel->SetText(
        Localize::Text("overview_manager", {{"NAME", manager.Name}, {"LVL", std::to_string(manager.DisplayedLevel)}}));
}

void ManagerViewElement::ShowDescription(std::string_view key) {
    // Through the label, when there is one, so that it follows a change of language.
    const Ref<LocalizedLabel> label = _boosterDescription->GetComponent<LocalizedLabel>();
    // Cleared as raw text, since an empty string is no key to translate.
    if (key.empty()) return label ? label->SetRawText("") : _boosterDescription->SetText("");
    if (label) return label->SetText(key);
    _boosterDescription->SetText(Localize::Text(key));
}
