#include "platform/ads/BillboardNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/flat/SpriteArt.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// How long before its turn a creative's icon is decoded.
constexpr double SecondsToPrepare = 2;

}  // namespace

DESCRIBE(BillboardPlacement) {
    type.Base<Component>()
        .Field("panel", &BillboardPlacement::_panel)
        .Field("icon", &BillboardPlacement::_icon)
        .Field("title", &BillboardPlacement::_title);
}

void BillboardNetwork::SetCreatives(std::vector<Creative> creatives) {
    _creatives = std::move(creatives);
    _icons.clear();
    for (const Creative& creative : _creatives) _icons.emplace_back(creative.icon);
    if (_iconPixels.x > 0) NoteIconPixels(std::exchange(_iconPixels, Vector2(0)));
}

void BillboardNetwork::NoteIconPixels(Vector2 pixels) {
    if (std::exchange(_iconPixels, pixels) == pixels) return;
    for (const Sprite& icon : _icons) {
        if (SpriteArt* art = icon.Art()) art->MayDrawNow(pixels);
    }
}

void BillboardPlacement::Update() {
    BillboardNetwork& network = Engine::Get<BillboardNetwork>();
    const auto& creatives = network.Creatives();
    if (!network.IsInitialized() || creatives.empty()) return;
    const float delta = Time::UnscaledDeltaTime();
    if (_icon && _icon->SpritePixels().x > 0) network.NoteIconPixels(_icon->SpritePixels());
    if (!_showing || (_shownFor += delta) >= BillboardNetwork::SecondsPerCreative) {
        ShowCreative(_showing ? _creative + 1 : network.NextFirstCreative());
    } else if (!_nextPrepared && _shownFor >= BillboardNetwork::SecondsPerCreative - SecondsToPrepare) {
        _nextPrepared = true;
        PrepareIcon(_creative + 1);
    }
    if (!OnScreen()) {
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

bool BillboardPlacement::OnScreen() const {
    if (!Node().ActiveInHierarchy()) return false;
    const Ref<Camera>& given = Engine::Get<BillboardNetwork>().MainCamera();
    const Camera* camera = given ? given.Get() : Camera::Main();
    if (!camera) return false;
    const Vector3 point = camera->WorldToViewportPoint(Node().Position());
    return point.z > 0 && point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
}

void BillboardPlacement::ShowCreative(std::size_t index) {
    const auto& creatives = Engine::Get<BillboardNetwork>().Creatives();
    _creative = index % creatives.size();
    _showing = true;
    _shownFor = 0;
    _counted = false;
    _nextPrepared = false;
    const BillboardNetwork::Creative& creative = creatives[_creative];
    if (_panel) _panel->SetTone(creative.tone);
    PrepareIcon(_creative);
    if (_icon) {
        // The billboard's own picture stands in for an icon not decoded yet, rather than another game's.
        if (!_placeholder) _placeholder = _icon->GetSprite();
        _icon->SetSprite(*_placeholder);
        _icon->SetSpriteOnceReady(Sprite(creative.icon));
    }
    if (_title) _title->SetText(creative.title);
}

void BillboardPlacement::PrepareIcon(std::size_t index) {
    const auto& creatives = Engine::Get<BillboardNetwork>().Creatives();
    SpriteArt* art = Sprite(creatives[index % creatives.size()].icon).Art();
    if (!art || !_icon) return;
    const Vector2 own = _icon->SpritePixels();
    const Vector2 pixels = own.x > 0 ? own : Engine::Get<BillboardNetwork>().IconPixels();
    if (pixels.x > 0) art->MayDrawNow(pixels);
}
