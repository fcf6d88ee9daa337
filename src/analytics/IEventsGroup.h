#pragma once

#include <string>
#include <string_view>

#include "engine/core/Subscription.h"
#include "framework/events/EventsManager.h"

namespace Analytics {

// One group of the analytics: it listens to game events and turns them into analytics events. The analytics system
// restores it from the save (Deserialize, only with text), initializes it once per run, saves it (Serialize, empty for
// nothing to keep) and disposes it at quit. Its saved state is keyed by Name().
class IEventsGroup {
public:
    virtual ~IEventsGroup() = default;

    virtual std::string_view Name() const = 0;
    // Where the saved state lies when Name() holds none; empty for none.
    virtual std::string_view FallbackName() const { return {}; }
    virtual void Initialize() = 0;
    virtual std::string Serialize() { return {}; }
    // Throws for text that is not its state; the system then keeps the group's defaults.
    virtual void Deserialize(std::string_view text) { (void)text; }
    virtual void Dispose() { _disposables.Clear(); }

    DisposableGroup& Disposables() { return _disposables; }

protected:
    // Listens for the group's whole life.
    template <class T, class F>
    void SubscribeToEventsSystem(F handler) {
        EventsManager::AddListener<T>(std::move(handler), _disposables);
    }

private:
    DisposableGroup _disposables;
};

}  // namespace Analytics
