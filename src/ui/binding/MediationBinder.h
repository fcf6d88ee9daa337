#pragma once

#include <list>
#include <typeindex>
#include <vector>

#include "ui/binding/Mediator.h"

enum class MediationEvent { AWAKE, DESTROYED, ENABLED, DISABLED };

// The mediators of one view class.
struct MediationBinding {
    struct MediatorType {
        MediatorBase* (*find)(SceneObject& object);
        MediatorBase* (*add)(SceneObject& object);
    };

    std::type_index key;
    std::vector<MediatorType> value;
};

// Which mediators a view gets, by its exact class: a derived view needs a binding of its own.
//
//     binder.BindView<YesNoPopup>().ToMediator<YesNoPopupMediator>();
class MediationBinder {
public:
    template <class TView>
    class Chain {
    public:
        explicit Chain(MediationBinding& binding) : _binding(binding) {}

        // States under which base or interface the mediators see the view.
        template <class TAbstraction>
        Chain ToAbstraction() {
            static_assert(std::is_base_of_v<TAbstraction, TView>,
                          "The View neither extends nor implements the abstraction");
            return *this;
        }
        template <std::derived_from<MediatorBase> TMediator>
        Chain ToMediator() {
            _binding.value.push_back(
                {[](SceneObject& object) -> MediatorBase* { return object.RawComponent<TMediator>(); },
                 [](SceneObject& object) -> MediatorBase* { return object.AddComponent<TMediator>().Get(); }});
            return *this;
        }

    private:
        MediationBinding& _binding;
    };

    template <std::derived_from<View> TView>
    Chain<TView> BindView() {
        return Chain<TView>(Bind(typeid(TView)));
    }

    // Null for a view without one. Throws once any view has been bound twice.
    const MediationBinding* GetBinding(const std::type_info& view) const;
    void Trigger(MediationEvent event, View& view) const;

private:
    MediationBinding& Bind(const std::type_info& view);

    std::list<MediationBinding> _bindings;
    std::vector<std::string> _conflicts;
};
