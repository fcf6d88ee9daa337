/*
 * Keeps the speech bubble placed, sized and in the right layout while the window is up. Each
 * refresh asks the picker for a place, fits it into the safe area, narrows the bubble beside side
 * buttons, raises it above what it would hide, and then picks the layout to show. Last, it
 * shortens a list in the top window whose foot the words cover. The measurements use the layout
 * shown by the refresh before, so narrowing and rising begin only with the second one. Places are
 * in screen pixels, while widths and offsets set on the elements are in canvas units.
 */
#include "tutorial/overlay/TutorialMessage.h"

#include "engine/app/Screen.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Observable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "ui/screen/SafeAreaPortrait.h"
#include "ui/widgets/TutorialMessagePosition.h"

DESCRIBE(TutorialMessage) {
    type.Base<UIWindow>()
        .Field("tutorialMessageVariants", &TutorialMessage::_tutorialMessageVariants)
        .Field("content", &TutorialMessage::_content)
        .Field("tapHint", &TutorialMessage::_tapHint);
}

void TutorialMessage::SetMessagePositionInterface(std::shared_ptr<ITutorialMessagePlacementPicker> picker) {
    _tutorialMessagePosition = std::move(picker);
}

void TutorialMessage::SetText(std::string_view locKey) {
    // Layouts that are hidden get the text too, because a refresh may switch to one of them at any
    // time.
    for (const auto& variant : _tutorialMessageVariants) variant->SetText(locKey);
}

void TutorialMessage::SetTitle(std::string_view locKey) {
    for (const auto& variant : _tutorialMessageVariants) variant->SetTitle(locKey);
}

void TutorialMessage::SetWorldPosition(TutorialMessagePlacementEnum placement) {
    _currentPosition = placement;
    RefreshPosition();
}

void TutorialMessage::SetVisible(bool visible) { SetOpen(visible); }

// Empty before the first refresh as well, when no layout has been chosen. It gives the bubble's
// content alone, without parts of the layout that stand out of it.
std::optional<Rect> TutorialMessage::ScreenRect() const {
    if (AnimationStatus() == UIAnimStatus::Hidden || !GetCanvas().Enabled() || !_shown || !_shown->ShowsWords())
        return std::nullopt;
    return _content->ScreenRect();
}

void TutorialMessage::EnableOverrideSorting(int group) {
    GetCanvas().SetOverrideSorting(true);
    // With the root canvas at 100, group 5 sorts at 105.
    GetCanvas().SetSortingOrder(GetCanvas().RootCanvas().SortingOrder() + group);
}

void TutorialMessage::DisableOverrideSorting() { GetCanvas().SetOverrideSorting(false); }

// While the window is still opening or already hiding this is false, even with the hint switched
// on.
bool TutorialMessage::WaitsForTap() const {
    return AnimationStatus() == UIAnimStatus::Shown && GetCanvas().Enabled() && _tapHint->ActiveSelf();
}

void TutorialMessage::AddListeners() {
    // What the message stands by, such as a window, the camera or the arrow, can move while it is
    // up, so its place is worked out again each frame.
    _disposables += Observables::EveryLateUpdate().Subscribe([this] { RefreshPosition(); });
}

void TutorialMessage::RefreshPosition() {
    const TutorialMessagePlacementData place = _tutorialMessagePosition->GetPositionAndPivot(_currentPosition);
    const float scale = GetCanvas().RootCanvas().ScaleFactor();
    // Taken once, before any narrowing. Read later, it could be the narrowed width, and the bubble
    // would never get back to its full one.
    if (!_fullWidth) _fullWidth = _content->Width();
    Vector2 size = Vector2(*_fullWidth, _content->Height()) * scale;
    // Within the margins that the player's settings leave, as the bars are.
    const Rect safe = SafeAreaPortrait::CustomSafeAreaRect();
    Vector2 pivot = place.Pivot;
    // Holds the pivot point where the whole bubble fits: hanging from 200 with a height of 300
    // above a safe edge at 0, it is pushed up to 300. The lower bound is applied last, so it wins
    // when the bubble is larger than the area. The pivot is captured by reference, so a later call
    // uses the changed one.
    const auto kept = [&](Vector2 at) {
        return glm::max(safe.Min() + size * pivot, glm::min(at, safe.Max() - size * (1.0f - pivot)));
    };
    Vector2 position = kept(Vector2(place.Position));
    // Being pushed up by more than half a pixel means that there was too little room below.
    if (place.StandAbove && position.y > place.Position.y + 0.5f) {
        pivot = {place.Pivot.x, 0};
        position = kept(*place.StandAbove);
    }
    // Must come before DrawnAround, whose rectangles are relative to this pivot.
    if (_content->Pivot() != pivot) _content->SetPivot(pivot);
    float width = *_fullWidth;
    if (_shown && !place.Beside.empty())
        if (const auto narrowed = Beside(place.Beside, position, size, pivot, DrawnAround())) {
            std::tie(size.x, position.x) = *narrowed;
            width = size.x / scale;
        }
    // The tolerance spares a rebuild each frame. When the width does change, the layout is rebuilt
    // at once, because the text wraps anew and is measured below.
    if (std::abs(_content->Width() - width) > 0.5f) {
        _content->SetWidth(width);
        _content->RebuildLayout();
    }
    const Vector2 highest = safe.Max() - size * (1.0f - pivot);
    int avatar = place.AvatarPlacementId;
    if (!place.RiseAbove.empty() && _shown) {
        // The layout shown now, and its mirror: the host on the other side of the bubble.
        std::vector<Rect> asked = DrawnAround();
        std::vector<Rect> mirrored = asked;
        // The distance from the pivot to the bubble's middle, about which the parts are mirrored.
        // With a centred pivot it is 0, and a part from -200 to -120 lands at 120 to 200.
        const float middle = size.x * (0.5f - pivot.x);
        for (Rect& part : mirrored) part.x = 2 * middle - part.x - part.width;
        const bool mirrorShown =
            place.MirroredAvatarId >= 0 && _shown == _tutorialMessageVariants.at(place.MirroredAvatarId);
        // What was measured is the layout on the screen. If that is the mirror, swapping makes
        // "asked" mean the requested side again.
        if (mirrorShown) std::swap(asked, mirrored);
        auto [height, hidden] = RisenAbove(place.RiseAbove, position, asked, highest.y);
        if (place.MirroredAvatarId >= 0 && hidden > 0) {
            const auto [otherHeight, otherHidden] = RisenAbove(place.RiseAbove, position, mirrored, highest.y);
            // The host changes sides only when that hides strictly less; on a tie the requested
            // layout stays.
            if (otherHidden < hidden) {
                avatar = place.MirroredAvatarId;
                height = otherHeight;
            }
        }
        position.y = height;
    }
    // The layout's id is its place among the variants, so their order must match the picker's ids.
    _shown = _tutorialMessageVariants.at(avatar);
    for (const auto& variant : _tutorialMessageVariants) variant->Node().SetActive(variant == _shown);
    _content->Node().SetPosition({position, 0});
    // Stays empty when no words are drawn, which makes KeepListClear give a shortened list its
    // length back.
    std::optional<Rect> words;
    if (GetCanvas().Enabled() && _shown->ShowsWords())
        for (const Rect& part : DrawnAround()) {
            const Rect placed{position.x + part.x, position.y + part.y, part.width, part.height};
            words = words
                        ? Rect::FromCorners(glm::min(words->Min(), placed.Min()), glm::max(words->Max(), placed.Max()))
                        : placed;
        }
    KeepListClear(words);
}

// Raises the lower edge of a list so that its last lines can be scrolled clear of the words. At
// most one list is shortened at a time; _shortList remembers it and _listBottom its own lower
// offset.
void TutorialMessage::KeepListClear(std::optional<Rect> words) {
    // A little of the list's shade between its last line and the words.
    constexpr float Gap = 8;
    const float scale = GetCanvas().RootCanvas().ScaleFactor();
    RectTransform* list = nullptr;
    float bottom = 0;
    const Ref<UIWindow> top = words ? TutorialWindows::TopWindow() : nullptr;
    for (const Ref<ScrollView>& scroll :
         top ? top->Node().GetComponentsInChildren<ScrollView>() : std::vector<Ref<ScrollView>>{}) {
        RectTransform& view = scroll->Viewport();
        // For the list that is already shortened the remembered offset counts. Measured at its
        // present length, it would no longer overlap the words and would spring back and forth.
        const float asBuilt = &view == _shortList.Get() ? _listBottom : view.OffsetMin().y;
        // The view at its full length, in screen pixels.
        Rect full = view.ScreenRect();
        const float longer = (view.OffsetMin().y - asBuilt) * scale;
        full.y -= longer;
        full.height += longer;
        // Only words at its foot: a list ending above words in its middle would hide what lies below them.
        const float raise = words->Max().y + Gap - full.y;
        if (!words->Overlaps(full) || words->y > full.y + Gap || raise > full.height / 2) continue;
        list = &view;
        bottom = asBuilt + raise / scale;
        break;
    }
    // Comes before the early return, so that the former list is restored both when another takes
    // its place and when none needs shortening.
    if (_shortList && _shortList.Get() != list) {
        _shortList->SetOffsetMin({_shortList->OffsetMin().x, _listBottom});
        _shortList = nullptr;
    }
    if (!list) return;
    // The offset is stored only when a list is first shortened; later it is already the raised
    // one.
    if (!_shortList) {
        _shortList = list;
        _listBottom = list->OffsetMin().y;
    }
    if (std::abs(list->OffsetMin().y - bottom) > 0.5f) list->SetOffsetMin({list->OffsetMin().x, bottom});
}

// One rectangle for each enabled graphic of the shown layout, relative to the content's pivot, so
// that other positions can be tried without moving anything. It needs a layout in _shown.
std::vector<Rect> TutorialMessage::DrawnAround() const {
    // The host's picture stands out of the bubble.
    const Rect content = _content->ScreenRect();
    const Vector2 pivot = content.Min() + content.Size() * _content->Pivot();
    std::vector<Rect> parts;
    for (const Ref<Graphic>& graphic : _shown->Node().GetComponentsInChildren<Graphic>())
        if (graphic->Enabled()) {
            const Rect part = graphic->GetRectTransform().ScreenRect();
            parts.push_back({part.x - pivot.x, part.y - pivot.y, part.width, part.height});
        }
    return parts;
}

// Gives the narrowed width and the new x of the pivot, or nothing when no button is in the way or
// too little width would be left. For words from 100 to 900, a centred pivot and a button starting
// at 850, the right edge becomes 844, the width 744 and the pivot's x 472.
std::optional<std::pair<float, float>> TutorialMessage::Beside(const std::vector<Rect>& sides, Vector2 position,
                                                               Vector2 size, Vector2 pivot,
                                                               const std::vector<Rect>& drawn) {
    constexpr float Gap = 6;
    // Narrower than this, the words would take too many lines.
    constexpr float NarrowestShare = 0.75f;
    if (drawn.empty()) return {};
    float low = drawn.front().y, high = drawn.front().Max().y;
    for (const Rect& part : drawn) {
        low = std::min(low, part.y);
        high = std::max(high, part.Max().y);
    }
    const Rect words{position.x - size.x * pivot.x, position.y + low, size.x, high - low};
    float left = words.x, right = words.Max().x;
    for (const Rect& side : sides) {
        if (!side.Overlaps(words)) continue;
        if (side.Center().x < words.Center().x)
            left = std::max(left, side.Max().x + Gap);
        else
            right = std::min(right, side.Min().x - Gap);
    }
    const float width = right - left;
    if (width >= size.x || width < size.x * NarrowestShare) return {};
    return std::pair{width, left + width * pivot.x};
}

// Gives the height to stand at and the area still hidden there, both in pixels. With nothing under
// the words the height is returned unchanged.
std::pair<float, float> TutorialMessage::RisenAbove(const std::vector<Rect>& below, Vector2 position,
                                                    const std::vector<Rect>& drawn, float highest) {
    // A few pixels of the club between the words and what they stand on.
    constexpr float Gap = 6;
    // Adds up the overlap of each part with each rectangle, and finds the highest top among the
    // rectangles touched, which is the next one to climb past.
    const auto covered = [&](float height) {
        float area = 0;
        std::optional<float> top;
        for (const Rect& part : drawn) {
            const Rect words{position.x + part.x, height + part.y, part.width, part.height};
            for (const Rect& rect : below) {
                const Rect shared = rect.Intersection(words);
                if (shared.Empty()) continue;
                area += shared.width * shared.height;
                top = std::max(top.value_or(rect.Max().y), rect.Max().y);
            }
        }
        return std::pair{area, top};
    };
    float lowestPart = 0;
    for (const Rect& part : drawn) lowestPart = std::min(lowestPart, part.y);
    // Up past what lies under the words, one thing at a time; where no height clears them all, the one that hides
    // least, the asked one first.
    float best = position.y;
    float least = covered(best).first;
    float at = position.y;
    // A rectangle once passed stays below the words, so one try for each and one for the start are
    // enough.
    for (std::size_t step = 0; step <= below.size() && least > 0; ++step) {
        const auto [area, top] = covered(at);
        if (area < least) {
            least = area;
            best = at;
        }
        if (!top) break;
        // Puts the lowest drawn part just above the obstacle: with its top at 400 and a part
        // reaching 20 below the pivot, the pivot goes to 426.
        at = *top + Gap - lowestPart;
        if (at > highest) break;
    }
    return {best, least};
}

void TutorialMessageMediator::SetMediatorData() {
    // The window is used again and again.
    _typedView->SetTitle("");
    _typedView->SetWaitsForTap(false);
    _typedView->DisableOverrideSorting();

    // The picker has to be set before SetWorldPosition, which asks it for a place at once.
    _typedView->SetMessagePositionInterface(_data->TutorialMessagePositionInterface);
    _typedView->SetText(_data->TextLocKey);
    _typedView->SetWorldPosition(_data->TutorialMessagePositionEnum);
}
