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

void BillboardPlacement::Update() {
    BillboardNetwork& network = Engine::Get<BillboardNetwork>();
    const auto& creatives = network.Creatives();
    if (!network.IsInitialized() || creatives.empty()) return;
    const float delta = Time::UnscaledDeltaTime();
    if (!_showing || (_shownFor += delta) >= BillboardNetwork::SecondsPerCreative) {
        ShowCreative(_showing ? _creative + 1 : network.NextFirstCreative());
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
    const BillboardNetwork::Creative& creative = creatives[_creative];
    if (_panel) _panel->SetTone(creative.tone);
    if (_icon) _icon->SetSprite(creative.icon);
    if (_title) _title->SetText(creative.title);
}
