/*
 * Finds registered elements by id, changes their state through the registry's whitelist, measures
 * the club's signs on the screen and puts passing effects on single elements. Set is the one way
 * to the whitelist here: Release, DisableReleased and Conceal all go through it. The released ids
 * live in TutorialSystem, so they outlast the step that added them. Spotlight, Lift and Conceal
 * act at once and hand back a subscription that ends the effect.
 */
#include "tutorial/guidance/TutorialElements.h"

#include <limits>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/overlay/TutorialShadow.h"
#include "ui/registered/RegisteredElementsSystem.h"

namespace {

// Above the rest of its layer, and below the next.
constexpr int LiftedOrder = 5;

// Hands out the system's own list by reference, so what Remember adds stays there.
TutorialElements::Ids& Released() { return Systems::Get<TutorialSystem>()->RankUnlockedElements; }

}  // namespace

Ref<IRegisteredElement> TutorialElements::Find(const RegisteredElementId& id) {
    const Ref<RegisteredElementsSystem> registry = Systems::Find<RegisteredElementsSystem>();
    return registry ? registry->GetRegisteredElement(id) : nullptr;
}

RegisteredElementId TutorialElements::OfWindow(RegisteredElementType button, AssemblyType window) {
    // The window's enum name becomes part of the id, so one button type gives a different id for
    // each window.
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
        // Ids already in the list are skipped: remembering a, b and then b, c leaves a, b, c.
        if (std::ranges::count(Released(), id) == 0) Released().push_back(id);
    }
}

void TutorialElements::Release(const Ids& ids) {
    Remember(ids);
    // Enables the whole list and not just the ids passed in, so Release() with no arguments turns
    // on again what DisableReleased turned off.
    Enable(Released());
}

void TutorialElements::DisableReleased() { Disable(Released()); }

std::vector<TutorialElements::ClubSign> TutorialElements::ClubSignsOnScreen() {
    const auto registry = Systems::Find<RegisteredElementsSystem>();
    const Ref<Camera> camera = TutorialClub::WorldCamera();
    if (!registry || !camera) return {};
    const auto inClub = [](const IRegisteredElement& element) {
        const RegisteredElementType type = element.ElementId().ElementType;
        return (type == RegisteredElementType::AssemblyLevelButton ||
                type == RegisteredElementType::AssemblyUnlockSoftButton) &&
               element.Node().ActiveInHierarchy() && element.State() != RegisteredElementState::NonVisible;
    };
    std::vector<ClubSign> signs;
    for (const auto& element : registry->Where(inClub)) {
        // The extremes start the wrong way round so that the first corner replaces both. It takes
        // lowest() because min() is the smallest positive float.
        Vector2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
        Vector3 foot{};
        for (const Vector3& corner : element->GetWorldBounds()) {
            const Vector2 onScreen(camera->WorldToScreenPoint(corner));
            // Has to run before low takes in this corner; afterwards no corner could be below low,
            // and foot would stay at zero. With corners at heights 40, 20 and 30, the second
            // becomes the foot.
            if (onScreen.y < low.y) foot = corner;
            low = glm::min(low, onScreen);
            high = glm::max(high, onScreen);
        }
        // Taken before the face widens low and high. Corners from 100 to 200 across, with a face
        // drawn from 180 to 260, give a Place of 100 to 200 and an OnScreen of 100 to 260.
        const Rect place = Rect::FromCorners(low, high);
        // A sign's face is a canvas of its own, beside its place in the world; one at an edge of the club's view
        // stands moved over to be seen whole.
        if (const Ref<Canvas> face = element->Node().GetComponentInChildren<Canvas>()) {
            const Rect drawn = RectTransform::Of(face->Node()).ScreenRect();
            low = glm::min(low, drawn.Min());
            high = glm::max(high, drawn.Max());
        }
        signs.push_back({Rect::FromCorners(low, high), place, foot});
    }
    return signs;
}

Subscription TutorialElements::Spotlight(const RegisteredElementId& id) {
    const Ref<IRegisteredElement> element = Find(id);
    if (!element) return {};
    EventsManager::SendEvent(TutorialShadow::ShowTutorialShadowEvent{&element->Node(), true});
    // The hide event names no element. When one spotlight follows another, let go of the old one
    // first, or its hide is sent after the new show.
    return Subscription([] { EventsManager::SendEvent<TutorialShadow::HideTutorialShadowEvent>(); });
}

Subscription TutorialElements::Lift(const RegisteredElementId& id) {
    const Ref<IRegisteredElement> element = Find(id);
    if (!element) return {};
    // Must be read before GetOrAddComponent, after which there is a canvas in either case. It
    // decides whether the canvas is destroyed at the end or only set back.
    const bool hadCanvas = Canvas::On(element->Node()) != nullptr;
    const Ref<Canvas> canvas = element->Node().GetOrAddComponent<Canvas>();
    // The captures are evaluated here, before the setters below, so they hold the sorting as it
    // was. Built after them, this would restore the lifted values.
    Subscription lowering([canvas, hadCanvas, overrode = canvas->OverrideSorting(), order = canvas->SortingOrder()] {
        if (!canvas) return;
        canvas->SetOverrideSorting(overrode);
        canvas->SetSortingOrder(order);
        if (!hadCanvas) canvas->DestroyComponent();
    });
    canvas->SetOverrideSorting(true);
    // Counted from the root canvas: with that at 20, the element is drawn at 25.
    canvas->SetSortingOrder(canvas->RootCanvas().SortingOrder() + LiftedOrder);
    return lowering;
}

Subscription TutorialElements::Conceal(const RegisteredElementId& id) {
    const Ref<IRegisteredElement> element = Find(id);
    if (!element) return {};
    element->SetControlsActiveness(true);
    Set({id}, RegisteredElementState::NonVisible);
    return Subscription([element] {
        // Only this flag is set back; the whitelist entry made by Set stays as it is. The element
        // may have gone in the meantime, hence the test.
        if (element) element->SetControlsActiveness(false);
    });
}
