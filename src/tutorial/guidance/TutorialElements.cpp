#include "tutorial/guidance/TutorialElements.h"

#include "engine/ui/Canvas.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/overlay/TutorialShadow.h"
#include "ui/registered/RegisteredElementsSystem.h"

namespace {

// Above the rest of its layer, and below the next.
constexpr int LiftedOrder = 5;

TutorialElements::Ids& Released() { return Systems::Get<TutorialSystem>()->RankUnlockedElements; }

}  // namespace

Ref<IRegisteredElement> TutorialElements::Find(const RegisteredElementId& id) {
    const Ref<RegisteredElementsSystem> registry = Systems::Find<RegisteredElementsSystem>();
    return registry ? registry->GetRegisteredElement(id) : nullptr;
}

RegisteredElementId TutorialElements::OfWindow(RegisteredElementType button, AssemblyType window) {
    return {button, std::string(Enum::Name(window))};
}

TutorialElements::Ids TutorialElements::WindowExtras(AssemblyType window) {
    using enum RegisteredElementType;
    return {OfWindow(AssemblyWindowCloseButton, window), AssemblyWindowCloseButton_A, AssemblyWindowCloseButton_B,
            AssemblyWindowCloseButton_C, AssemblyWindowLineBoostButton};
}

void TutorialElements::Set(const Ids& ids, RegisteredElementState state) {
    const Ref<RegisteredElementsSystem> registry = Systems::Get<RegisteredElementsSystem>();
    if (!registry) return;
    for (const RegisteredElementId& id : ids) registry->AddToWhitelistAllInstances(id, state);
}

void TutorialElements::Remember(const Ids& ids) {
    for (const RegisteredElementId& id : ids) {
        if (std::ranges::count(Released(), id) == 0) Released().push_back(id);
    }
}

void TutorialElements::Release(const Ids& ids) {
    Remember(ids);
    Enable(Released());
}

void TutorialElements::DisableReleased() { Disable(Released()); }

Subscription TutorialElements::Spotlight(const RegisteredElementId& id) {
    const Ref<IRegisteredElement> element = Find(id);
    if (!element) return {};
    EventsManager::SendEvent(TutorialShadow::ShowTutorialShadowEvent{&element->Node(), true});
    return Subscription([] { EventsManager::SendEvent<TutorialShadow::HideTutorialShadowEvent>(); });
}

Subscription TutorialElements::Lift(const RegisteredElementId& id) {
    const Ref<IRegisteredElement> element = Find(id);
    if (!element) return {};
    const bool hadCanvas = Canvas::On(element->Node()) != nullptr;
    const Ref<Canvas> canvas = element->Node().GetOrAddComponent<Canvas>();
    Subscription lowering([canvas, hadCanvas, overrode = canvas->OverrideSorting(), order = canvas->SortingOrder()] {
        if (!canvas) return;
        canvas->SetOverrideSorting(overrode);
        canvas->SetSortingOrder(order);
        if (!hadCanvas) canvas->DestroyComponent();
    });
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(canvas->RootCanvas().SortingOrder() + LiftedOrder);
    return lowering;
}

Subscription TutorialElements::Conceal(const RegisteredElementId& id) {
    const Ref<IRegisteredElement> element = Find(id);
    if (!element) return {};
    element->SetControlsActiveness(true);
    Set({id}, RegisteredElementState::NonVisible);
    return Subscription([element] {
        if (element) element->SetControlsActiveness(false);
    });
}
