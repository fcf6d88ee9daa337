#include "windows/toast/MessageToastWindow.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/systems/Systems.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/overlay/TutorialArrow.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/Layer.h"

DESCRIBE(MessageToastWindow) {
    type.Base<UIWindow>()
        .Field("_messageLabel", &MessageToastWindow::_messageLabel)
        .Field("toast", &MessageToastWindow::_toast);
}

namespace {

// Between the toast and what it keeps clear of, in pixels.
constexpr float Gap = 8;

}  // namespace

void MessageToastWindow::SetMessage(std::string_view message) { _messageLabel->SetText(message); }

float MessageToastWindow::DropToClear(const Rect& rest, const std::vector<Rect>& obstacles, float floor,
                                      std::optional<float> ceiling) {
    const auto isClear = [&](float drop) {
        const Rect placed{rest.x, rest.y - drop, rest.width, rest.height};
        return std::ranges::none_of(obstacles, [&](const Rect& obstacle) { return placed.Overlaps(obstacle); });
    };
    std::vector<float> drops{0};
    for (const Rect& obstacle : obstacles) {
        drops.push_back(rest.y - (obstacle.y - Gap - rest.height));
        if (ceiling) drops.push_back(rest.y - (obstacle.Max().y + Gap));
    }
    // The shortest way, and down rather than up.
    std::ranges::sort(drops,
                      [](float a, float b) { return std::abs(a) != std::abs(b) ? std::abs(a) < std::abs(b) : a > b; });
    for (const float drop : drops) {
        if (drop > 0 && rest.y - drop < floor) continue;
        if (drop < 0 && (!ceiling || rest.Max().y - drop > *ceiling)) continue;
        if (isClear(drop)) return drop;
    }
    return 0;
}

std::vector<Rect> MessageToastWindow::Obstacles(bool& dimmed) {
    std::vector<Rect> obstacles;
    dimmed = false;
    if (const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>()) {
        for (const UILayerEnum layer : {UILayerEnum::Dialogs, UILayerEnum::Popups}) {
            const Ref<UIWindow> top = windows->GetLayer(layer)->WindowOnTop();
            dimmed = dimmed || top != nullptr;
            const Ref<SceneObject> title = top ? top->Node().FindDescendant("Ribbon") : nullptr;
            if (title && title->ActiveInHierarchy()) obstacles.push_back(RectTransform::Of(*title).ScreenRect());
        }
    }
    if (const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
        tutorial && tutorial->GetTutorialArrow()) {
        if (const auto arrow = tutorial->GetTutorialArrow()->Footprint()) obstacles.push_back(*arrow);
    }
    return obstacles;
}

void MessageToastWindow::LateUpdate() {
    if (!_toast) return;
    RectTransform& toast = RectTransform::Of(*_toast);
    if (!_restPosition) _restPosition = toast.AnchoredPosition();
    const float scale = GetComponentInParent<Canvas>()->RootCanvas().ScaleFactor();
    Rect rest = toast.ScreenRect();
    rest.y += (_restPosition->y - toast.AnchoredPosition().y) * scale;
    bool dimmed = false;
    const std::vector<Rect> obstacles = Obstacles(dimmed);
    // Above the bottom bar, whatever happens; and only over a window may it rise, up to the currency bar, as the club
    // and the objectives behind are dimmed then.
    const float floor = 260 * scale;
    const std::optional<float> ceiling = dimmed ? std::optional(Screen::Size().y - 130 * scale) : std::nullopt;
    const float drop = DropToClear(rest, obstacles, floor, ceiling);
    // Only a move lays the toast out again.
    if (const Vector2 place(_restPosition->x, _restPosition->y - drop / scale); place != toast.AnchoredPosition())
        toast.SetAnchoredPosition(place);
}
