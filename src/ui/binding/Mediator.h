#pragma once

#include "ui/binding/MediatorData.h"
#include "ui/binding/View.h"

// The half of a window or world view that knows the model; the binder adds it beside its view. Derive from Mediator.
// For a window the order is OnRegister (once), AddListeners, SetMediatorData, and on closing RemoveListeners,
// ClearMediatorData. So AddListeners has no data yet.
class MediatorBase : public Component {
public:
    // For the view's owner.
    void SetData(std::shared_ptr<MediatorData> data);
    void ClearData();
    const std::shared_ptr<MediatorData>& UntypedData() const { return _untypedData; }

    // For the binder.
    virtual void PreRegister(View& view) = 0;
    virtual void OnRegister() {}
    virtual void OnRemove();
    virtual void OnViewEnabled();
    virtual void OnViewDisabled();

protected:
    virtual void AddListeners() {}
    virtual void RemoveListeners() {}
    // Runs on every SetData, and again when the view is enabled while it still holds data.
    virtual void SetMediatorData() {}
    virtual void ClearMediatorData() {}

    // For the mediator of a window; see CloseWindowCommand.
    void CloseWindow(bool transformReset = false);
    // Closes the window whenever it raises CloseAction. For AddListeners.
    void CloseWindowOnRequest(bool transformReset = false);

    // Cleared after every RemoveListeners.
    DisposableGroup _disposables;

private:
    virtual void HoldData(MediatorData* data) = 0;
    void Replace(std::shared_ptr<MediatorData> data);
    void StopListening();

    std::shared_ptr<MediatorData> _untypedData;
    bool _dataSet = false;
    bool _listenersSet = false;
};

// TView is the view's class or one of its interfaces. A mediator needs no description and no registration.
// TBase is for behaviour that several mediators share.
template <class TData = MediatorData, class TView = View, class TBase = MediatorBase>
class Mediator : public TBase {
public:
    void PreRegister(View& view) override { _typedView = dynamic_cast<TView*>(&view); }

protected:
    // Empty while there is none, and for data of another type.
    Ref<TData> _data;
    Ref<TView> _typedView;

private:
    void HoldData(MediatorData* data) final { _data = dynamic_cast<TData*>(data); }
};
