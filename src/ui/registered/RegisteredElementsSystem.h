#pragma once

#include <map>
#include <vector>

#include "framework/systems/GameSystem.h"
#include "ui/registered/IRegisteredElement.h"

// Knows every element that the tutorial may lock. Once locked, all are hidden but those on the whitelist, and one that
// registers later falls in at once. Changes are applied together, late in the frame.
class RegisteredElementsSystem : public GameSystem {
    REFLECTED(RegisteredElementsSystem);

    using Elements = std::vector<Ref<IRegisteredElement>>;

    void AwakeSystem() override;
    void RemoveSystem() override { _lateFrame.Dispose(); }

    void RegisterElement(IRegisteredElement& element);
    void UnregisterElement(IRegisteredElement& element);
    bool IsElementRegistered(const IRegisteredElement& element) const;

    // In the order of registration.
    Ref<IRegisteredElement> GetRegisteredElement(const RegisteredElementId& id) const;
    Elements GetRegisteredElements(const RegisteredElementId& id) const;
    Elements Where(const std::function<bool(const IRegisteredElement&)>& matches) const;
    // A type of which there is no element counts as interactive unless all is locked.
    bool IsTypeInteractive(RegisteredElementType type) const;

    // The state is for elements that register later; those that are there already are hidden.
    void LockAllRegistered(RegisteredElementState defaultState);
    // Also empties the whitelist.
    void UnlockAllRegistered();

    // Of the elements that have the id now, these reach the first only, or all.
    void AddToWhitelist(const RegisteredElementId& id, RegisteredElementState state);
    void AddToWhitelist(const std::vector<RegisteredElementId>& ids);
    void AddToWhitelistAllInstances(const RegisteredElementId& id, RegisteredElementState state);
    void AddToWhitelistAllInstances(const std::vector<RegisteredElementId>& ids);
    void RemoveFromWhitelist(const RegisteredElementId& id);

    // Queues the element for the late pass.
    void ForceState(IRegisteredElement& element);
    // During that pass, objects are switched by the tutorial and not by the game.
    bool IsDuringForceStateLoop() const { return _isDuringForceStateLoop; }
    static bool IsForcing();

private:
    void ForceElementsState();

    Elements _registeredElements;
    Elements _elementsToForceState;
    std::map<RegisteredElementId, RegisteredElementState> _whitelist;
    bool _defaultLockStatus = false;
    RegisteredElementState _defaultState = RegisteredElementState::Interactive;
    bool _isDuringForceStateLoop = false;
    Subscription _lateFrame;
};
