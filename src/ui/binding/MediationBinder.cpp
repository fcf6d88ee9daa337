/*
 * Keeps the table from view class to mediator types and drives the mediators through their
 * lifecycle calls. Bind fills it; Trigger looks a view up by its dynamic type and creates or
 * notifies the mediators on its node.
 */
#include "ui/binding/MediationBinder.h"

#include <fmt/format.h>

#include "engine/core/reflection/Type.h"

MediationBinding& MediationBinder::Bind(const std::type_info& view) {
    // A duplicate is noted, not thrown, so GetBinding can report all of them in one message.
    if (std::ranges::count(_bindings, std::type_index(view), &MediationBinding::key) > 0)
        _conflicts.push_back(NameOfType(view));
    // The Chain keeps this reference; a std::list doesn't move its elements, so later rows leave
    // it valid.
    return _bindings.emplace_back(view);
}

const MediationBinding* MediationBinder::GetBinding(const std::type_info& view) const {
    if (!_conflicts.empty()) {
        throw std::logic_error(
            fmt::format("Binder cannot fetch Bindings when the binder is in a conflicted state.\nConflicts: {}",
                        fmt::join(_conflicts, ", ")));
    }
    const auto found = std::ranges::find(_bindings, std::type_index(view), &MediationBinding::key);
    return found == _bindings.end() ? nullptr : &*found;
}

void MediationBinder::Trigger(MediationEvent event, View& view) const {
    const MediationBinding* binding = GetBinding(typeid(view));
    if (!binding) return;
    for (const MediationBinding::MediatorType& type : binding->value) {
        MediatorBase* mediator = type.find(view.Node());
        if (!mediator && event == MediationEvent::AWAKE) {
            mediator = type.add(view.Node());
            // PreRegister goes first, so OnRegister can already use the view.
            mediator->PreRegister(view);
            mediator->OnRegister();
        }
        if (mediator && event == MediationEvent::DESTROYED) mediator->OnRemove();
        if (mediator && event == MediationEvent::ENABLED) mediator->OnViewEnabled();
        if (mediator && event == MediationEvent::DISABLED) mediator->OnViewDisabled();
    }
}
