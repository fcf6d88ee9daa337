/*
 * Joins an assembly line's lock status and price, and the player's soft currency, to the view.
 * After BindUnlocking, a change of any of the three leads to RefreshAffordability. A tap goes the
 * other way: it checks status and balance again, then pays and unlocks through the site system.
 * Listeners of the mediator itself are kept in _disposables, those of one line in _bindings.
 */
#include "world/elements/LineElementMediator.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/CurrencyEvents.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyTrain.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"

void LineElementMediator::AddListeners() {
    AssemblyElementMediator::AddListeners();
    _disposables += _typedView.As<IUnlockableView>()->UnlockTap.Subscribe([this] { UnlockAssemblyLineSoftHandler(); });
    _disposables += EventsManager::AddListener<PrestigeIncreasedGameEvent>([this] {
        // A mediator that is already bound is left alone, so its line's subscriptions are not made
        // twice.
        if (_data && !IsBound()) SetMediatorData();
    });
}

void LineElementMediator::Unbind() {
    AssemblyElementMediator::Unbind();
    // RefreshAffordability and the tap handler take an empty line as a sign that nothing is bound,
    // and return.
    _line = nullptr;
}

void LineElementMediator::OnSelect() { Systems::Get<AssemblySiteSystem>()->TrySelectLine(*_line); }

void LineElementMediator::BindUnlocking() {
    _bindings += _line->AssemblyLineLockStatusChanged.Subscribe([this] { LockStatusChangedHandler(); });
    // Brings the view up to date at binding, without waiting for the first change.
    LockStatusChangedHandler();
    _bindings += _line->UnlockCost.Subscribe([this] {
        UnlockableView().SetSoftUnlockCost(_line->GetUnlockCostSoft());
        RefreshAffordability();
    });
    _bindings += _data->SoftCurrency.Subscribe([this] { RefreshAffordability(); });
}

void LineElementMediator::LockStatusChangedHandler() {
    UnlockableView().SetLockStatus(_line->GetStatus());
    RefreshAffordability();
    if (_line->Unlocked()) ShowLevel(_line->Level().Value());
}

void LineElementMediator::RefreshAffordability() {
    if (!_line) return;
    // A balance equal to the price is enough: a cost of 100 can be paid from 100, not from 99.
    UnlockableView().SetIsPlayerEnableToUnlockSoft(_line->GetStatus() == LockStatus::UnlockPossible &&
                                                   _line->GetUnlockCostSoft() <= _data->SoftCurrency.Value());
}

void LineElementMediator::UnlockAssemblyLineSoftHandler() {
    if (!_line || _line->GetStatus() != LockStatus::UnlockPossible) return;
    // Read once, so the amount compared with the balance is also the amount spent.
    const BigValue cost = _line->GetUnlockCostSoft();
    if (cost > _data->SoftCurrency.Value()) return EventsManager::SendEvent<NotEnoughMoneyGameEvent>();

    _data->Company->SpendSoftCurrency(cost);
    const AssemblyElementId& id = _line->ManageableID();
    Systems::Get<AssemblySiteSystem>()->UnlockAssemblyLine(id.factoryIndex, id.lineIndex);
}

// The first train passes the point on to the waiters that follow it.
void LineElementMediator::SendCashParticlesToTrain() {
    _data->Site->GetAssemblyTrain().GetCashParticleFromLine(CashParticlePosition());
}
