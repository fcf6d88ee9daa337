/*
 * Splits the manager details screen into a view interface, a component that drives any such view,
 * and a mediator that puts the component in a window. Calls go down from mediator to component to
 * view, and clicks come back as events. OnRegister has to come first, since the other steps use
 * the view it stores.
 */
#pragma once

#include "engine/core/rx/Event.h"
#include "ui/binding/IMediatorComponent.h"
#include "ui/binding/Mediator.h"
#include "windows/managers/ManagerViewData.h"

class CurrencyPanel;

class IManagerDetailsView {
public:
    virtual ~IManagerDetailsView() = default;

    // Null means that there is no manager to show.
    virtual void SetManager(const ManagerViewDataPtr& manager) = 0;
    virtual void SetUpgradeButtonInteractive(bool interactive) = 0;
    // The component ignores the ID sent along and promotes the manager it was last given.
    virtual Event<ManagerId>& OnUpgradeManagerClick() = 0;
    virtual Event<ManagerViewDataPtr>& OnDebugUpgradeClick() = 0;
};

class IManagerDetailsWindow : public IManagerDetailsView {
public:
    // Empty for a window that shows no currencies.
    virtual Ref<CurrencyPanel> GetCurrencyPanel() const { return {}; }
};

struct ManagerDetailsData : MediatorData {
    explicit ManagerDetailsData(ManagerViewDataPtr manager = {}) : Manager(std::move(manager)) {}
    // Of the current company.
    ManagerViewDataPtr Manager;
};

// Keeps a view of one manager up to date with the cards and currencies, and promotes them on request.
class ManagerDetailsMediatorComponent : public IMediatorComponent<IManagerDetailsView, ManagerDetailsData> {
public:
    void OnRegister(IManagerDetailsView& view) override { _view = &view; }
    void SetData(ManagerDetailsData& data) override;
    void AddListeners() override;
    void RemoveListeners() override;

private:
    void Refresh();
    void AddDebugCards();

    Ref<IManagerDetailsView> _view;
    ManagerViewDataPtr _manager;
    // Subscriptions for the present manager, replaced at each SetData.
    DisposableGroup _following;
    // Subscriptions to the view's buttons, kept until RemoveListeners.
    DisposableGroup _listeners;
};

class ManagerDetailsWindowMediator : public Mediator<ManagerDetailsData, IManagerDetailsWindow> {
    void OnRegister() override { _component.OnRegister(*_typedView); }
    void AddListeners() override;
    void RemoveListeners() override { _component.RemoveListeners(); }
    void SetMediatorData() override;

    ManagerDetailsMediatorComponent _component;
};

struct OpenManagerDetailsWindowCommand {
    static void Execute(const ManagerViewDataPtr& manager);
};
