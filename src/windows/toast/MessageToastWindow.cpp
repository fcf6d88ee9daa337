#include "windows/toast/MessageToastWindow.h"

#include <algorithm>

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

float MessageToastWindow::DropToClear(const Rect& rest, const std::vector<Rect>& obstacles, float floor) {
    const auto isClear = [&](float drop) {
        const Rect placed{rest.x, rest.y - drop, rest.width, rest.height};
        return std::ranges::none_of(obstacles, [&](const Rect& obstacle) { return placed.Overlaps(obstacle); });
    };
    std::vector<float> drops{0};
    for (const Rect& obstacle : obstacles) drops.push_back(rest.y - (obstacle.y - Gap - rest.height));
    std::ranges::sort(drops);
    for (const float drop : drops) {
        if (drop < 0 || rest.y - drop < floor) continue;
        if (isClear(drop)) return drop;
    }
    return 0;
}

std::vector<Rect> MessageToastWindow::Obstacles() {
    std::vector<Rect> obstacles;
    if (const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>()) {
        for (const UILayerEnum layer : {UILayerEnum::Dialogs, UILayerEnum::Popups}) {
            const Ref<UIWindow> top = windows->GetLayer(layer)->WindowOnTop();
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
    // Above the bottom bar, whatever happens.
    const float floor = 260 * scale;
    const float drop = DropToClear(rest, Obstacles(), floor);
    toast.SetAnchoredPosition({_restPosition->x, _restPosition->y - drop / scale});
}
