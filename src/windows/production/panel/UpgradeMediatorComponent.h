#pragma once

#include "engine/core/Object.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "framework/values/BigValue.h"
#include "ui/binding/IMediatorComponent.h"
#include "ui/window/WindowCommands.h"

class IUpgradable;
class IUpgradeView;
struct ResearchPointsForUpdateGameEvent;

// Buys as many levels as the element's chosen step stands for.
class UpgradeCommand : public ICommand {
public:
    explicit UpgradeCommand(IUpgradable& upgradable) : _upgradable(upgradable) {}

    void Execute() override;

private:
    IUpgradable& _upgradable;
};

// Binds the level-upgrade panel to an element and to the company's cash.
class UpgradeMediatorComponent : public IMediatorComponent<IUpgradeView, IUpgradable> {
public:
    void OnRegister(IUpgradeView& view) override;
    void SetData(IUpgradable& model) override;
    void AddListeners() override;
    void RemoveListeners() override { _disposables.Clear(); }

    // Works out the offer anew; a change of cash does so by itself.
    void Refresh();

    // The levels that the next tap really buys. It notifies on every refresh.
    ReactiveProperty<int> UpgradeValidatedAmount{1};

private:
    void Buy();
    void PickLevelsToUpgrade(int stepIndex);
    void SetUpgradeCost(BigValue cost, int valid);
    void SetMilestoneProgress(int level, int amount);
    void FlyResearchPoints(const ResearchPointsForUpdateGameEvent& event);

    Ref<IUpgradable> _model;
    Ref<IUpgradeView> _view;
    DisposableGroup _disposables;
};
