/*
 * Ties small decorations to the showing and hiding of windows. The random picture and the drone's
 * view subscribe to their window as they wake. The HUD background has no window to start with: it
 * waits for a dialog to be requested, matches the requested prefab against its class names, and
 * then hooks a window of that class among those that exist.
 */
#include "ui/effects/WindowDecor.h"

#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/UIWindow.h"

namespace {
constexpr int DronePictureSize = 256;
}

DESCRIBE(RandomSprite::Data) {
    type.Field("anchoredPosition", &Data::anchoredPosition)
        .Field("sizeDelta", &Data::sizeDelta)
        .Field("sprite", &Data::sprite);
}
DESCRIBE(RandomSprite) { type.Base<Component>().Field("sprites", &RandomSprite::_sprites); }
DESCRIBE(ClaimAirdropDiscoBall) {
    type.Base<Component>()
        .Field("uiWindow", &ClaimAirdropDiscoBall::_uiWindow)
        .Field("droneCamera", &ClaimAirdropDiscoBall::_droneCamera)
        .Field("discoBallImage", &ClaimAirdropDiscoBall::_discoBallImage);
}
DESCRIBE(HudBackground) {
    type.Base<Component>()
        .Field("background", &HudBackground::_background)
        .Field("windowClasses", &HudBackground::_windowClasses);
}

void RandomSprite::Awake() {
    // Needs a UIWindow at or above this object, as the result is used without a check.
    Node().GetComponentInParent<UIWindow>()->ShowStartedAction.Subscribe([this] { Draw(); }).AddTo(*this);
}

Image& RandomSprite::MyImage() const { return *Node().GetComponent<Image>(); }

void RandomSprite::Draw() {
    // With nothing to draw from, the image keeps the place, size and sprite it has.
    if (_sprites.empty()) return;
    const Data& drawn = _sprites[Random::Range(0, static_cast<int>(_sprites.size()))];
    RectTransform& rect = RectTransform::Of(Node());
    rect.SetAnchoredPosition(drawn.anchoredPosition);
    rect.SetSizeDelta(drawn.sizeDelta);
    MyImage().SetSprite(drawn.sprite);
}

void ClaimAirdropDiscoBall::Awake() {
    _uiWindow->ShowStartedAction.Subscribe([this] { Node().SetActive(true); }).AddTo(*this);
    _uiWindow->HideFinishedAction.Subscribe([this] { Node().SetActive(false); }).AddTo(*this);
    // Camera and image share this one texture, so what the camera renders is what the image shows.
    const auto picture = std::make_shared<RenderTexture>(DronePictureSize, DronePictureSize);
    _droneCamera->SetTargetTexture(picture);
    _discoBallImage->SetTexture(picture);
}

void HudBackground::Start() {
    EventsManager::AddListener<OpenDialogGameEvent>(this, &HudBackground::OpenDialogHandler).AddTo(*this);
}

void HudBackground::OpenDialogHandler(const OpenDialogGameEvent& event) {
    const Template<UIWindow>& requested = event.OpenDialogVO.WindowPrefab;
    if (!requested) return;
    for (const std::string& name : _windowClasses) {
        const ClassType* windowClass = TypeRegistry::Current().Find(name);
        // Passes over names that the registry does not know, classes hooked before, which would
        // otherwise be subscribed to twice, and classes that the requested window does not derive
        // from.
        if (!windowClass || _hooked.contains(name) || !requested->GetType().DerivesFrom(*windowClass)) continue;
        // The name is kept only on success, so a class without a window yet is tried again at the
        // next request for it.
        if (SetListeners(*windowClass)) _hooked.insert(name);
        return;
    }
}

bool HudBackground::SetListeners(const ClassType& windowClass) {
    for (const Ref<UIWindow>& window : Systems::Get<CanvasUISystem>()->GetAllWindows()) {
        if (!window->GetType().DerivesFrom(windowClass)) continue;
        // Turned on directly too, since a show that started before the subscription below would go
        // unheard.
        _background->SetEnabled(true);
        window->ShowStartedAction.Subscribe([this] { _background->SetEnabled(true); }).AddTo(*this);
        window->HideFinishedAction.Subscribe([this] { _background->SetEnabled(false); }).AddTo(*this);
        // Only the first window that matches is hooked.
        return true;
    }
    return false;
}
