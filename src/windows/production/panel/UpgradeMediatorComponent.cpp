/*
 * Keeps the upgrade panel in step with an element's level, its chosen step and the company's cash.
 * OnRegister stores the view and SetData the model, and the handlers use both without a check, so
 * these two come before any event. Refresh is the centre: it turns the chosen step into a number
 * of levels and a price, then passes these on to the button and the milestone bar. Subscriptions
 * from SetData and AddListeners share one group, so RemoveListeners ends them all, and the panel
 * needs SetData again to follow the model.
 */
#include "windows/production/panel/UpgradeMediatorComponent.h"

#include "economy/calculators/IUpgradeCalculator.h"
#include "economy/calculators/UpgradableExtensions.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/elements/IUpgradable.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/currency/PlayResourceContractCommand.h"
#include "windows/production/panel/IUpgradeView.h"

namespace {

// Looks up the current company on each call. The subscription made in SetData stays with the
// company that was current then.
ReactiveBigValue& Cash() { return Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->SoftCurrency; }

}  // namespace

void UpgradeCommand::Execute() { UpgradableExtensions::UpgradeAssembly(_upgradable); }

void UpgradeMediatorComponent::OnRegister(IUpgradeView& view) {
    _view = &view;
    view.Init();
}

void UpgradeMediatorComponent::SetData(IUpgradable& model) {
    _model = &model;
    // The set of steps may have been switched for a shorter one since this element's was chosen.
    if (model.UpgradeAmountStep().Value() >= model.GetUpgradeSteps().Length()) model.UpgradeAmountStep().SetValue(0);

    _disposables += model.Level().Subscribe([this](int level) { _view->SetLevel(level); });
    // The list goes in before the index that points into it.
    _view->SetUpgradeAmountSteps(model.GetUpgradeSteps().AllSteps(model));
    _view->SetUpgradePickerAmount(model.UpgradeAmountStep().Value());
    // Comes after the index has been brought into range, since Refresh looks up a step with it.
    _disposables += Cash().Subscribe([this] { Refresh(); });
}

void UpgradeMediatorComponent::AddListeners() {
    _disposables += _view->PickUpgradeStep.Subscribe([this](int step) { PickLevelsToUpgrade(step); });
    _disposables += EventsManager::AddListener<ResearchPointsForUpdateGameEvent>(
        [this](const ResearchPointsForUpdateGameEvent& event) { FlyResearchPoints(event); });
    _disposables += _view->BuyUpgrade.Subscribe([this] { Buy(); });
}

void UpgradeMediatorComponent::Refresh() {
    const int amount = _model->GetUpgradeSteps().Item(_model->UpgradeAmountStep().Value(), *_model).amount;
    int valid = 0;
    // Fills in valid as well as returning the price; everything below works with valid, not with
    // the amount asked for.
    const BigValue cost = UpgradableExtensions::UpgradeCost(*_model, amount, valid);
    UpgradeValidatedAmount.SetValueAndForceNotify(valid);
    _view->SetUpgradeValidLevels(valid);
    SetUpgradeCost(cost, valid);
    SetMilestoneProgress(_model->Level().Value(), valid);
}

void UpgradeMediatorComponent::Buy() {
    UpgradeCommand(*_model).Execute();
    // The purchase has changed the level, so count, price and progress are worked out again before
    // the steps are renamed.
    Refresh();
    // The milestone step is named after a level.
    _view->SetUpgradeAmountSteps(_model->GetUpgradeSteps().AllSteps(*_model));
}

void UpgradeMediatorComponent::PickLevelsToUpgrade(int stepIndex) {
    if (stepIndex == _model->UpgradeAmountStep().Value()) return;
    _model->UpgradeAmountStep().SetValue(stepIndex);
    Refresh();
}

// With at least one valid level the price is the real offer and is compared with the cash. With
// none, the price of a single level is shown as unaffordable, so the player sees what to save for.
// At the top level there is nothing left to buy and the price is 0.
void UpgradeMediatorComponent::SetUpgradeCost(BigValue cost, int valid) {
    if (valid >= 1) return _view->SetUpgradeCost(cost, cost <= Cash().Value());
    const bool top = _model->Level().Value() >= _model->UpgradeCalculator().MaxLevel();
    _view->SetUpgradeCost(top ? BigValue(0) : UpgradableExtensions::UpgradeCost(*_model, 1), false);
}

void UpgradeMediatorComponent::SetMilestoneProgress(int level, int amount) {
    using namespace UpgradeCalculatorExtensions;
    const IUpgradeCalculator& calculator = _model->UpgradeCalculator();
    // At the top there is no next milestone to ask for: the bar is full, and reward and level are
    // 0.
    if (level >= calculator.MaxLevel()) return _view->SetRewardProgress(1, 0, 0, 0);

    const AssemblyType type = _model->GetAssemblyType();
    const int nextLevel = GetNextUpgradeMilestoneLevel(calculator, type, level);
    const float progress = GetUpgradeProgress(calculator, level);
    float after = progress;
    // With the next milestone at 25, going from level 20 by 3 gives the progress at 23, while
    // going by 10 would pass 25 and gives a full bar. With no valid level both bars stay equal.
    if (amount >= 1) after = level + amount < nextLevel ? GetUpgradeProgress(calculator, level + amount) : 1;
    _view->SetRewardProgress(progress, after, calculator.GetRewardForLevel(_model->ManageableID(), level), nextLevel);
}

void UpgradeMediatorComponent::FlyResearchPoints(const ResearchPointsForUpdateGameEvent& event) {
    // The event reaches every listener, whichever element earned the points, so those of other
    // elements are dropped here.
    if (event.Upgradable != _model) return;
    constexpr ResourceType Research = ResourceType::ResearchPoints;
    PlayResourceContractCommand<int>(event.Contract, _view->GetResourceBounds(Research), Research, 1).Execute();
}
