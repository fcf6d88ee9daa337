#pragma once

#include "engine/scene/Component.h"

class MediatorBase;

class IView {
public:
    virtual ~IView() = default;

    virtual bool RegisteredWithContext() const = 0;
    virtual bool AutoRegisterWithContext() const = 0;
};

// The half of a window or world view that owns the widgets and raises events. The binding table gives it a mediator,
// which knows the model. A class that overrides a lifecycle call calls this one's too.
class View : public Component, public IView {
    REFLECTED(View);

    enum class BubbleType { Add, Remove, Enable, Disable };

    bool RegisteredWithContext() const override { return _registeredWithContext; }
    bool AutoRegisterWithContext() const override { return _registerWithContext; }
    void SetAutoRegisterWithContext(bool automatic) { _registerWithContext = automatic; }
    // True for a view whose owner binds it, in place of the lifecycle calls.
    virtual bool ManualContextHandling() const { return false; }

    // Creates the mediators, the first time; makes them listen.
    void TriggerBindAdd();
    void TriggerBindEnable();
    // Empty for a view without a binding, and before it is registered.
    Ref<MediatorBase> GetMediator() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void TriggerBinder(BubbleType type);
    void React(BubbleType type);

    bool _registerWithContext = true;
    bool _registeredWithContext = false;
};
