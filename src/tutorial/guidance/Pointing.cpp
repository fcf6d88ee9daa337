#include "tutorial/guidance/Pointing.h"

#include "engine/core/Engine.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/TutorialArrow.h"

namespace {

Bounds BoundsOf(const IRegisteredElement& element) {
    const std::vector<Vector3> corners = element.GetWorldBounds();
    Bounds bounds{corners.front(), {}};
    for (const Vector3& corner : corners) bounds.Encapsulate(corner);
    return bounds;
}

std::vector<std::string> WindowsAround(const UIWindow& window) {
    std::vector names{window.Name()};
    const Ref<UIWindow> dialog = TutorialWindows::TopOf(UILayerEnum::Dialogs);
    if (dialog && window.WindowLayer() == UILayerEnum::Popups) names.push_back(dialog->Name());
    return names;
}

std::optional<ArrowPlacement> PlacementAt(const RegisteredElementId& id, const TutorialArrowSettings& look) {
    const Ref<IRegisteredElement> element = TutorialElements::Find(id);
    if (!element || !element->Node().ActiveInHierarchy() || element->State() == RegisteredElementState::NonInteractive)
        return {};

    const Bounds bounds = BoundsOf(*element);
    ArrowPlacement placement{.worldPosition = bounds.center - bounds.extents * Vector3(look.Direction, 0),
                             .targetPosition = bounds.center,
                             .direction = look.Direction};
    if (const Ref<UIWindow> window = element->GetComponentInParent<UIWindow>()) {
        if (window->AnimationStatus() != UIAnimStatus::Shown) return {};
        placement.displayableWindows = WindowsAround(*window);
    } else {
        placement.cam = TutorialClub::WorldCamera();
        placement.worldPosition += look.Offset;
    }
    if (!TutorialArrow::MayDisplay(placement.displayableWindows)) return {};
    return placement;
}

// One claim on the shared arrow.
class Pointer {
public:
    Pointer(RegisteredElementId id, TutorialArrowSettings look, int priority, std::function<bool()> wanted)
        : _id(std::move(id)), _look(look), _priority(priority), _wanted(std::move(wanted)) {}
    ~Pointer() { LetGo(); }

private:
    void Follow() {
        auto placement = !_wanted || _wanted() ? PlacementAt(_id, _look) : std::nullopt;
        if (!placement) return LetGo();
        _arrow = Systems::Get<TutorialSystem>()->CreateTutorialArrow();
        _arrow->ShowArrow(std::move(*placement), _priority);
    }

    void LetGo() {
        if (const auto arrow = std::exchange(_arrow, nullptr)) arrow->HideArrow(_priority);
    }

    RegisteredElementId _id;
    TutorialArrowSettings _look;
    int _priority;
    std::function<bool()> _wanted;
    Ref<ITutorialArrow> _arrow;
    Subscription _following = Engine::OnFrame(FramePhase::LateUpdate, [this] { Follow(); });
};

}  // namespace

Subscription PointAt(RegisteredElementId id, TutorialArrowSettings look, int priority, std::function<bool()> wanted) {
    auto pointer = std::make_shared<Pointer>(std::move(id), look, priority, std::move(wanted));
    return Subscription([pointer = std::move(pointer)]() mutable { pointer.reset(); });
}
