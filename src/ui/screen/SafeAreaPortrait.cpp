/*
 * Moves a panel's vertical anchors or offsets by the insets of the safe area in use. Refresh
 * fetches that area, the player's stored one or else the device's, and ApplySafeArea lets Fit work
 * out the placement. Fit starts from the recorded original rather than from the last result, so
 * repeated refreshes do not add up. The static functions load and store the areas through the save
 * system and announce a new player's area by an event.
 */
#include "ui/screen/SafeAreaPortrait.h"

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"

namespace {

constexpr float DesignWidth = 1080;

// A screen that is lower than this, such as a split one, says nothing about the device's notch.
struct MinHeightLimit {
    // Worked out when the struct is constructed, so it does not follow later changes of the
    // screen: made at a height of 2400, it stays at 1680.
    float pixels = 0.7f * Screen::Size().y;
};

// Gives nothing if there is no save system, nothing is stored or the data cannot be read, so
// callers need one fallback for all three.
std::optional<Rect> LoadRect(PrefsKeysEnum key) {
    const Ref<SaveSystem> save = Systems::Find<SaveSystem>();
    SafeAreaPortrait::SerializedRect stored;
    try {
        if (save && save->Load(key, stored)) return Rect::FromCorners(stored.position, stored.position + stored.size);
    } catch (const DataError& error) {
        // Reached only through Load, so save is set. The data is set aside before its key is
        // cleared; clearing keeps the next load from failing on it again.
        save->SetAsideUnreadable(key, error);
        save->ClearKey(key);
    }
    return {};
}

void SaveRect(PrefsKeysEnum key, Rect rect) {
    if (const Ref<SaveSystem> save = Systems::Find<SaveSystem>())
        save->Save(key, PrefsTypeEnum::Setting, SafeAreaPortrait::SerializedRect{rect.Min(), rect.Size()});
}

Vector2 MainCanvasSize() {
    for (const Ref<SceneObject>& root : Scene::Roots()) {
        const Canvas* canvas = Canvas::On(*root);
        if (canvas && canvas->GetRenderMode() == RenderMode::Overlay) return canvas->GetRectTransform().Size();
    }
    // Without an overlay canvas among the roots, the screen is scaled to the design's width: 1440
    // by 3200 becomes 1080 by 2400.
    return Screen::Size() * (DesignWidth / Screen::Size().x);
}

// An area that was stored for a window of another size keeps its insets' share of the screen.
Rect ForThisScreen(Rect stored) {
    // An area 1080 wide, from y 60 and 2250 high, becomes y 30 and height 1125 on a screen of 540
    // by 1200. A stored width of zero leaves the scale at 1, and the minimum below keeps the top
    // edge on a screen of another shape.
    const float scale = stored.width > 0 ? Screen::Size().x / stored.width : 1;
    return {0, stored.y * scale, Screen::Size().x,
            std::min(stored.height * scale, Screen::Size().y - stored.y * scale)};
}

}  // namespace

DESCRIBE(SafeAreaPortrait::SerializedRect) {
    type.Field("position", &SerializedRect::position).Saved().Field("size", &SerializedRect::size).Saved();
}

DESCRIBE(SafeAreaPortrait) {
    type.Base<Component>()
        .Field("_transformPanel", &SafeAreaPortrait::_transformPanel)
        .Field("_safeAreaModeTop", &SafeAreaPortrait::_safeAreaModeTop)
        .Field("_safeAreaModeBot", &SafeAreaPortrait::_safeAreaModeBot);
}

Vector2 SafeAreaPortrait::CanvasSize() { return {DesignWidth, MainCanvasSize().y}; }

// On a canvas 1440 wide the band starts at 180; on one narrower than the design the result is
// negative.
Vector2 SafeAreaPortrait::CanvasPosition() { return {(MainCanvasSize().x - DesignWidth) / 2, 0}; }

Rect SafeAreaPortrait::SafeArea() { return Screen::SafeArea(); }

Rect SafeAreaPortrait::CustomSafeAreaRect() {
    const std::optional<Rect> custom = LoadRect(PrefsKeysEnum::CustomSafeAreaRect);
    // Until the player has an area of their own, merely reading it may store the device's as the
    // smallest.
    return custom ? ForThisScreen(*custom) : GetAndTryRefreshSmallestRect();
}

void SafeAreaPortrait::SetCustomSafeAreaRect(Rect rect) {
    SaveRect(PrefsKeysEnum::CustomSafeAreaRect, rect);
    // Sent after saving, so a listener that reads the area back gets the new one.
    EventsManager::SendEvent(SafeAreaChangedGameEvent(rect));
}

Rect SafeAreaPortrait::GetAndTryRefreshSmallestRect() {
    const Rect device = SafeArea();
    const bool wholeScreen =
        Engine::Get<MinHeightLimit>().pixels < Screen::Size().y && Screen::Height() > Screen::Width();
    const std::optional<Rect> smallest = LoadRect(PrefsKeysEnum::SmallestSafeAreaRect);
    // The first area is stored whatever the screen is like. Later only a lower one replaces it,
    // and only on a portrait screen above the height limit: 2250 gives way to 2200 but not to
    // 2300.
    if (!smallest || (wholeScreen && smallest->height > device.height))
        SaveRect(PrefsKeysEnum::SmallestSafeAreaRect, device);
    return device;
}

void SafeAreaPortrait::SetOrgAnchor() {
    // Replaces the recorded anchors only; the recorded offsets stay. With no record yet, Refresh
    // makes one from the panel as it stands.
    if (_original) {
        _original->anchorMin = _transformPanel->AnchorMin().y;
        _original->anchorMax = _transformPanel->AnchorMax().y;
    }
    Refresh();
}

void SafeAreaPortrait::SetModes(SafeAreaMode top, SafeAreaMode bottom) {
    _safeAreaModeTop = top;
    _safeAreaModeBot = bottom;
    Refresh();
}

// False only if both edges are set to Expand.
bool SafeAreaPortrait::ModeValidation() const {
    return _safeAreaModeTop != SafeAreaMode::Expand || _safeAreaModeBot != SafeAreaMode::Expand;
}

void SafeAreaPortrait::Awake() {
    if (_transformPanel) return Refresh();
    BridgeLog::LogError("Cannot apply safe area - no RectTransform found on " + Node().Name(), LogMessageType::UI);
    // ApplySafeArea uses the panel without a test, so the component must not live on without one.
    DestroyComponent();
}

void SafeAreaPortrait::ApplySafeArea(Rect area) {
    RectTransform& panel = *_transformPanel;
    // Must come before the panel is changed, or the moved placement would pass for the original.
    if (!_original) _original = {panel.AnchorMin().y, panel.AnchorMax().y, panel.OffsetMin().y, panel.OffsetMax().y};

    const Span span = Fit(area);
    panel.SetAnchorMin({panel.AnchorMin().x, span.anchorMin});
    panel.SetAnchorMax({panel.AnchorMax().x, span.anchorMax});
    // The other modes leave the offsets to whoever is sliding the panel.
    const auto movesOffsets = [](SafeAreaMode mode) {
        // Relies on ExpandPos and ShrinkPos standing last in the enum; a mode added after them
        // would count as moving offsets too.
        return mode == SafeAreaMode::None || mode >= SafeAreaMode::ExpandPos;
    };
    if (movesOffsets(_safeAreaModeTop) || movesOffsets(_safeAreaModeBot)) {
        panel.SetOffsetMin({panel.OffsetMin().x, span.offsetMin});
        panel.SetOffsetMax({panel.OffsetMax().x, span.offsetMax});
    }

    // With both modes None, Fit has returned the original unchanged and the panel is back in
    // place. Dropping the record lets a later mode start from wherever the panel is by then.
    if (_safeAreaModeTop == SafeAreaMode::None && _safeAreaModeBot == SafeAreaMode::None) _original.reset();
    // Done last, so that the resting place already includes the new anchors and offsets.
    if (const auto resting = panel.GetComponent<IOverridableDefaultPosition>())
        resting->SetDefaultPosition(panel.AnchoredPosition());
}

SafeAreaPortrait::Span SafeAreaPortrait::Fit(Rect area) const {
    const float topPixels = Screen::Size().y - area.Max().y;
    const float top = topPixels / Screen::Size().y;
    const float bottom = area.y / Screen::Size().y;
    const Canvas* canvas = _transformPanel->GetCanvas();
    // Anchors take the insets as shares of the screen's height, but offsets are in canvas units:
    // 120 pixels at a scale factor of 1.5 are 80 units.
    const float unit = canvas ? canvas->ScaleFactor() : 1;

    const Span& from = *_original;
    Span to = from;
    switch (_safeAreaModeTop) {
        case SafeAreaMode::None: break;
        // Moves the opposite anchor, by the bottom inset: 0.1 with an inset of 0.04 becomes 0.06,
        // and it stops at 0.
        case SafeAreaMode::Expand: to.anchorMin = std::max(from.anchorMin - bottom, 0.0f); break;
        case SafeAreaMode::Shrink: to.anchorMax = std::min(from.anchorMax, 1.0f) - top; break;
        // Gives way only as far as the notch reaches. With a top inset of 0.05, an anchor at 0.9
        // stays here, while Shrink would take it to 0.85.
        case SafeAreaMode::ShrinkClamp: to.anchorMax = std::min(from.anchorMax, 1 - top); break;
        // Limited to 0, unlike ShrinkPos: an offset of 100 less 80 units ends at 0 here and at 20
        // there.
        case SafeAreaMode::ExpandPos: to.offsetMax = std::min(from.offsetMax - topPixels / unit, 0.0f); break;
        case SafeAreaMode::ShrinkPos: to.offsetMax = from.offsetMax - topPixels / unit; break;
    }
    switch (_safeAreaModeBot) {
        case SafeAreaMode::None: break;
        case SafeAreaMode::Expand: to.anchorMax = std::min(from.anchorMax + top, 1.0f); break;
        case SafeAreaMode::Shrink: to.anchorMin = std::max(from.anchorMin, 0.0f) + bottom; break;
        case SafeAreaMode::ShrinkClamp: to.anchorMin = std::max(from.anchorMin, bottom); break;
        case SafeAreaMode::ExpandPos: to.offsetMin = std::max(from.offsetMin + area.y / unit, 0.0f); break;
        case SafeAreaMode::ShrinkPos: to.offsetMin = from.offsetMin + area.y / unit; break;
    }
    return to;
}
