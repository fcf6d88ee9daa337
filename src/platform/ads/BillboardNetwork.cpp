/*
 * A billboard rotates through the network's creatives, holding an icon only while it is on or near
 * the screen, and reports an impression once a creative has counted as seen. Update drives it all:
 * it changes the creative when its time is up, then shows or releases the icon, then counts
 * viewing time. Billboards share the network's painted icon size, so one that has not been painted
 * yet can borrow it.
 */
#include "platform/ads/BillboardNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

DESCRIBE(BillboardPlacement) {
    type.Base<Component>()
        .Field("panel", &BillboardPlacement::_panel)
        .Field("icon", &BillboardPlacement::_icon)
        .Field("title", &BillboardPlacement::_title);
}

namespace {

// How long before its turn the next creative's icon is decoded, and how far off the screen, in screens, a billboard
// has its icon decoded or kept.
constexpr double SecondsToPrepare = 2;
// Viewport coordinates from -0.5 to 1.5 count as near.
constexpr float NearScreens = 0.5f;

}  // namespace

void BillboardPlacement::Update() {
    BillboardNetwork& network = Engine::Get<BillboardNetwork>();
    const auto& creatives = network.Creatives();
    if (!network.IsInitialized() || creatives.empty()) return;
    const float delta = Time::UnscaledDeltaTime();
    if (_icon) _picture.SetImage(_icon);
    // The size is shared only while the current creative's icon is the one showing.
    if (_icon && _picture.Shows(creatives[_creative].icon) && _icon->PaintedPixels().x > 0)
        network.NoteIconPixels(_icon->PaintedPixels());
    // Time is added only once something is showing, and it runs off screen as well.
    if (!_showing || (_shownFor += delta) >= BillboardNetwork::SecondsPerCreative) {
        ShowCreative(_showing ? _creative + 1 : network.NextFirstCreative());
    }
    if (!OnScreen(NearScreens)) {
        _picture.Release();
        // The prepared icon counts as gone with the release, so coming back near the screen
        // prepares it again.
        _nextPrepared = false;
    } else if (const Vector2 pixels = IconPixels(); pixels.x > 0) {
        _picture.Show(creatives[_creative].icon, pixels);
        if (!_nextPrepared && _shownFor >= BillboardNetwork::SecondsPerCreative - SecondsToPrepare) {
            _nextPrepared = true;
            _picture.Prepare(creatives[(_creative + 1) % creatives.size()].icon, pixels);
        }
    }
    if (!OnScreen()) {
        // Viewing time must be unbroken: leaving the screen starts it over.
        _seenFor = 0;
        return;
    }
    _seenFor += delta;
    if (_counted || _seenFor < BillboardNetwork::SecondsToCount) return;
    // One impression for each creative that has been seen.
    _counted = true;
    ++_impressions;
    network.ImpressionEvent({.countryCode = "ZZ", .currency = "USD", .netRevenue = 0});
}

// A billboard put away, as ads are when the player has paid, shows nothing.
void BillboardPlacement::OnDisable() {
    _picture.Release();
    _nextPrepared = false;
}

bool BillboardPlacement::OnScreen(float margin) const {
    if (!Node().ActiveInHierarchy()) return false;
    const Ref<Camera>& given = Engine::Get<BillboardNetwork>().MainCamera();
    const Camera* camera = given ? given.Get() : Camera::Main();
    if (!camera) return false;
    const Vector3 point = camera->WorldToViewportPoint(Node().Position());
    // Only the node's position is tested, not its extent. A point behind the camera has no
    // positive z and is refused, whatever its x and y.
    return point.z > 0 && point.x >= -margin && point.x <= 1 + margin && point.y >= -margin && point.y <= 1 + margin;
}

Vector2 BillboardPlacement::IconPixels() const {
    if (!_icon) return Vector2(0);
    const Vector2 own = _icon->PaintedPixels();
    // Before its first painting an icon has no size of its own, so the network's stands in.
    return own.x > 0 ? own : Engine::Get<BillboardNetwork>().IconPixels();
}

void BillboardPlacement::ShowCreative(std::size_t index) {
    const auto& creatives = Engine::Get<BillboardNetwork>().Creatives();
    // Wraps round: with three creatives, index 3 shows the first again. The list must not be
    // empty, which Update checks before calling.
    _creative = index % creatives.size();
    _showing = true;
    _shownFor = 0;
    _counted = false;
    _nextPrepared = false;
    const BillboardNetwork::Creative& creative = creatives[_creative];
    if (_panel) _panel->SetTone(creative.tone);
    if (_title) _title->SetText(creative.title);
}
