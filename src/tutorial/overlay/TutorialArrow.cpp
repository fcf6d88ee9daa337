/*
 * Points one shared arrow at a target and settles by priority who may move it. ShowArrow stores a
 * placement and switches the node on, and each late update then projects the tip again, so the
 * arrow follows the camera. Two switches work together: the node is active while a step holds the
 * arrow, and the picture is active only while no window or celebration is in the way.
 */
#include "tutorial/overlay/TutorialArrow.h"

#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/guidance/TutorialWindows.h"

DESCRIBE(TutorialArrow) {
    type.Base<Component>()
        .Field("picture", &TutorialArrow::_picture)
        .Field("bobDistance", &TutorialArrow::_bobDistance)
        .Field("screenMargin", &TutorialArrow::_screenMargin);
}

// Each layer is checked by itself, so a listed popup does not help under an unlisted dialog. With
// an empty list the arrow shows only when both layers are clear.
bool TutorialArrow::MayDisplay(const std::vector<std::string>& displayableWindows) {
    for (const UILayerEnum layer : {UILayerEnum::Dialogs, UILayerEnum::Popups}) {
        const Ref<UIWindow> top = TutorialWindows::TopOf(layer);
        if (top && std::ranges::count(displayableWindows, top->Name()) == 0) return false;
    }
    return !TutorialWindows::IsCelebrating();
}

void TutorialArrow::ShowArrow(ArrowPlacement placement, int priority) {
    // An equal priority takes over: while 5 holds the arrow, 4 is ignored, and 5 or 6 replaces the
    // placement.
    if (priority < _currentPriority) return;
    _currentPriority = priority;
    _placement = std::move(placement);
    Node().SetActive(true);
    // The picture points right at angle 0, so the default direction (0, -1) turns it by -90
    // degrees, to point down.
    Node().SetLocalEulerAngles({0, 0, glm::degrees(std::atan2(_placement.direction.y, _placement.direction.x))});
    // Without this the arrow would stand at its former place until the next late update.
    Refresh();
}

void TutorialArrow::HideArrow(int priority) {
    if (priority < _currentPriority) return;
    // Giving the priority back lets the next caller in, however low its own is.
    _currentPriority = NoPriority;
    Node().SetActive(false);
}

bool TutorialArrow::IsDisplayed() const { return IsVisible() && MayDisplay(_placement.displayableWindows); }

bool TutorialArrow::LeadsInto(const std::string& windowName) const {
    return IsVisible() && std::ranges::count(_placement.displayableWindows, windowName) > 0;
}

void TutorialArrow::Refresh() {
    // Only the picture is switched. With the node off, IsVisible would be false and the arrow
    // could not come back by itself when the window closes.
    _picture->SetActive(IsDisplayed());
    const float scale = Scale();
    Vector2 tip = ToScreen(_placement.worldPosition);
    // When the player has scrolled away, it shows the way back from the edge.
    if (const Vector2 margin(_screenMargin * scale); _placement.cam)
        tip = glm::clamp(tip, margin, Screen::Size() - margin);

    // Kept without the bob, so that the footprint holds still.
    _restingTip = tip;
    // Runs from 0 to 1 and back once a second: 0.5 after a quarter of a second, 1 after half.
    const float bob = (1 - std::cos(2 * Math::Pi * static_cast<float>(std::fmod(Time::GameTime(), 1)))) / 2;
    Node().SetPosition({tip - _placement.direction * (bob * _bobDistance * scale), 0});
}

Vector2 TutorialArrow::ToScreen(Vector3 position) const {
    return _placement.cam ? _placement.cam->WorldToScreenPoint(position) : position;
}

float TutorialArrow::Scale() const { return GetComponentInParent<Canvas>()->RootCanvas().ScaleFactor(); }

Rect TutorialArrow::FootprintAt(Vector2 tip, Vector2 direction) const {
    // The picture points to the right with its tip at the node, and backs away from its tip as it bobs.
    const Vector2 size = RectTransform::Of(*_picture).Size() * Scale();
    // Directions must have length 1, or these lengths are off. With the tip at (500, 800),
    // direction (0, -1), a picture of 100 by 60, a bob of 50 and scale 1, the rectangle spans 470
    // to 530 across and 800 to 950 up.
    const Vector2 back = -direction * (size.x + _bobDistance * Scale());
    const Vector2 across = Vector2(-direction.y, direction.x) * (size.y / 2);
    const Vector2 corners[] = {tip + across, tip - across, tip + back + across, tip + back - across};
    Vector2 low = corners[0], high = corners[0];
    for (const Vector2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return Rect::FromCorners(low, high);
}

std::optional<Rect> TutorialArrow::Footprint() const {
    if (!IsDisplayed()) return std::nullopt;
    return FootprintAt(_restingTip, _placement.direction);
}
