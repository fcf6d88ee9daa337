#pragma once

// A mediator's companion, which looks after one concern of its view. The mediator passes its own steps on to it.
template <class TView, class TModel>
class IMediatorComponent {
public:
    virtual ~IMediatorComponent() = default;

    virtual void OnRegister(TView& view) = 0;
    virtual void SetData(TModel& model) = 0;
    virtual void AddListeners() = 0;
    // Also ends what SetData has subscribed to.
    virtual void RemoveListeners() = 0;
};
