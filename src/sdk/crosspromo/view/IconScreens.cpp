/*
 * Fills scene images with promoted icons, either as a whole row or one display at a time. The
 * overlay fetches its icons in bulk, waits until they all have a picture and then reveals the row.
 * Single displays queue at start in one list shared through the engine, and one of them drains it
 * once the service has an icon to give. Their Shown and Hidden events let a container hide its
 * group when no display in it is visible. The safe area works apart from these and only sets
 * margins.
 */
#include "sdk/crosspromo/view/IconScreens.h"

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "sdk/core/Core.h"
#include "sdk/crosspromo/CrossPromoService.h"

namespace Helvanta::CrossPromo {

DESCRIBE(InteractiveIconsUiOverlay) {
    using C = InteractiveIconsUiOverlay;
    type.Base<Component>()
        .Field("iconCount", &C::iconCount)
        .Field("showIconsOnStart", &C::showIconsOnStart)
        .Field("overrideIconSizeInLayout", &C::overrideIconSizeInLayout)
        .Field("iconSizeInMm", &C::iconSizeInMm)
        .Field("referenceDpi", &C::referenceDpi)
        .Field("iconLayout", &C::iconLayout);
}

DESCRIBE(InteractiveIconsUiSingleDisplay) {
    using C = InteractiveIconsUiSingleDisplay;
    type.Base<Component>()
        .Field("loadAdAtStart", &C::loadAdAtStart)
        .Field("priority", &C::priority)
        .Field("image", &C::image)
        .Field("canvasGroup", &C::canvasGroup)
        .Field("button", &C::button);
}

DESCRIBE(IconContainer) { type.Base<Component>().Field("canvasGroup", &IconContainer::canvasGroup); }

DESCRIBE(SafeArea) { type.Base<Component>(); }

namespace {

// Null while the service is not there, so callers check it or wait for it.
CrossPromoService* Service() { return Core::GetService<CrossPromoService>().Get(); }

bool IconAvailable() {
    CrossPromoService* service = Service();
    return service && service->IsAdAvailable(AdUnit::InteractiveIcon);
}

// What the screens share in one engine.
struct IconScreensState {
    Ref<InteractiveIconsUiOverlay> overlay;
    Event<> init;
    // Displays waiting for their first icon, lowest priority value first, in the order they came among equals.
    SimplePriorityQueue<Ref<InteractiveIconsUiSingleDisplay>, int> initQueue;
    bool alreadyStartedInit = false;
};

// One state per engine: the overlays and single displays running in it see the same queue, flag
// and event.
IconScreensState& State() { return Engine::Get<IconScreensState>(); }

}  // namespace

InteractiveIconsUiOverlay* InteractiveIconsUiOverlay::Instance() { return State().overlay.Get(); }

Event<>& InteractiveIconsUiOverlay::Init() { return State().init; }

void InteractiveIconsUiOverlay::Awake() { State().overlay = this; }

// Sets the slots up afresh at each enabling. Icons kept from an earlier enabling are shown again
// without a new fetch.
void InteractiveIconsUiOverlay::OnEnable() {
    if (!iconLayout) iconLayout = &Node();
    _icons.clear();
    _taps.clear();
    for (const Ref<Image>& image : iconLayout->GetComponentsInChildren<Image>(true))
        if (image->Node().Name().starts_with(IconClassname)) {
            _icons.push_back(image);
            // Pushed even when the node has no Button, so that _taps and _icons share their
            // indices.
            _taps.push_back(image->Node().GetComponent<Button>());
        }
    // Replaces the value set in the scene: the slots found decide how many icons are asked for.
    iconCount = static_cast<int>(_icons.size());
    if (overrideIconSizeInLayout) {
        // At 96 pixels per inch, 15 mm gives 96 * 15 / 25.4, about 56.7 units a side.
        const float side = referenceDpi * iconSizeInMm / MmInInch;
        for (const Ref<Image>& icon : _icons)
            if (const Ref<RectTransform> rect = icon->Node().GetComponent<RectTransform>())
                rect->SetSizeDelta({side, side});
    }
    for (const Ref<SafeArea>& area : iconLayout->GetComponentsInChildren<SafeArea>(true)) area->IgnorePointer();
    SetVisibility(false);
    Init()();
    if (!_ads.empty()) _routine = ShowWhenReady();
}

void InteractiveIconsUiOverlay::Start() {
    // Icons already fetched, say by a ShowAll before this, are not fetched a second time.
    if (showIconsOnStart && _ads.empty()) _routine = PrepareAds();
}

Task<> InteractiveIconsUiOverlay::PrepareAds() {
    _prepared = true;
    while (!IconAvailable()) co_await NextFrame();
    // Service() needs no null check here: IconAvailable has just found it, and nothing is awaited
    // in between.
    std::vector<AdPtr> ads = Service()->GetAdsInBulk(AdUnit::InteractiveIcon, iconCount);
    // Makes one entry per slot. With four slots and two ads, the last two entries are null and
    // their slots end up switched off.
    ads.resize(_icons.size());
    _ads.clear();
    // Otherwise a tap would also click the icon that held the slot before.
    _tapSubscriptions.Clear();
    for (std::size_t slot = 0; slot < ads.size(); ++slot) {
        auto icon = std::dynamic_pointer_cast<InteractiveIcon>(ads[slot]);
        _ads.push_back(icon);
        if (!icon) continue;
        icon->Show();
        // The handler shares ownership of the icon, so the icon lives at least until the
        // subscriptions are cleared.
        if (_taps[slot]) _tapSubscriptions += _taps[slot]->OnClick().Subscribe([icon] { icon->Click(); });
    }
    co_await ShowWhenReady();
}

// Reveals the row in one go. Empty slots do not hold it up, and if no slot has a picture the row
// stays hidden.
Task<> InteractiveIconsUiOverlay::ShowWhenReady() {
    co_await NextFrame();
    while (!std::ranges::all_of(_ads, [](const auto& icon) { return !icon || icon->IsReady(); })) co_await NextFrame();
    bool any = false;
    for (std::size_t slot = 0; slot < _icons.size(); ++slot) {
        // The slots may have been collected again since the fetch, so there can be more of them
        // than icons.
        const auto& icon = slot < _ads.size() ? _ads[slot] : nullptr;
        const bool shown = icon && icon->Tex();
        if (shown) _icons[slot]->SetTexture(icon->Tex());
        _icons[slot]->Node().SetActive(shown);
        any = any || shown;
    }
    SetVisibility(any);
}

// Alpha alone would leave an unseen row open to taps, so interaction and raycasts are switched
// along with it.
void InteractiveIconsUiOverlay::SetVisibility(bool visible) {
    _visible = visible;
    if (const Ref<CanvasGroup> group = iconLayout ? iconLayout->GetComponent<CanvasGroup>() : nullptr) {
        group->SetAlpha(visible ? 1 : 0);
        group->SetInteractable(visible);
        group->SetBlocksRaycasts(visible);
    }
}

void InteractiveIconsUiOverlay::ShowAll() {
    if (_ads.empty()) {
        _routine = PrepareAds();
        return;
    }
    _routine = ShowWhenReady();
}

// The icons are kept, so a later ShowAll brings the same ones back without a fetch.
void InteractiveIconsUiOverlay::HideAll() { SetVisibility(false); }

// Destroying the icons tells their controller that they are free again. With _ads empty, the next
// ShowAll fetches new ones.
void InteractiveIconsUiOverlay::UnloadAll() {
    for (const auto& icon : _ads)
        if (icon) icon->Destroy();
    SetVisibility(false);
    _ads.clear();
    _tapSubscriptions.Clear();
}

void InteractiveIconsUiOverlay::OnDestroy() {
    for (const auto& icon : _ads)
        if (icon) icon->Destroy();
    _ads.clear();
}

// A display that wakes after an earlier drain clears the flag, so that the queue is drained again
// for it.
void InteractiveIconsUiSingleDisplay::Awake() { State().alreadyStartedInit = false; }

void InteractiveIconsUiSingleDisplay::Start() {
    if (button)
        _tap = button->OnClick().Subscribe([this] {
            // The click has to come first, because NextIcon destroys this icon and puts another in
            // _ad.
            if (_ad) _ad->Click();
            _routines.push_back(NextIcon());
        });
    _routines.push_back(StartRoutine());
}

// Hidden until a picture is there. Without loadAdAtStart nothing is queued, and an icon comes
// through Show or NextAd.
Task<> InteractiveIconsUiSingleDisplay::StartRoutine() {
    ChangeVisibility(false);
    if (!loadAdAtStart) co_return;
    State().initQueue.Enqueue(this, priority);
    if (!State().alreadyStartedInit) co_await InitialDequeue();
}

Task<> InteractiveIconsUiSingleDisplay::InitialDequeue() {
    // Set before the first wait, so displays that start meanwhile only join the queue and do not
    // begin a second drain.
    State().alreadyStartedInit = true;
    while (!IconAvailable()) co_await NextFrame();
    // Displays queued as A with priority 2, B with 1 and C with 1 load in the order B, C, A. Each
    // load is kept in its own display's list, where that display's Unload can stop it.
    while (State().initQueue.Count() > 0)
        if (const Ref<InteractiveIconsUiSingleDisplay> display = State().initQueue.Dequeue())
            display->_routines.push_back(display->FirstLoad());
}

Task<> InteractiveIconsUiSingleDisplay::FirstLoad() {
    while (!Service()) co_await NextFrame();
    _ad = std::dynamic_pointer_cast<InteractiveIcon>(Service()->GetAd(AdUnit::InteractiveIcon));
    // With no icon to give, the display simply stays hidden.
    if (!_ad) co_return;
    _ad->Show();
    while (!_ad->IsReady()) co_await NextFrame();
    if (image) image->SetTexture(_ad->Tex());
    ChangeVisibility(true);
}

Task<> InteractiveIconsUiSingleDisplay::NextIcon() {
    CrossPromoService* service = Service();
    // Taken before the old icon is destroyed: Destroy frees the old game in the controller, which
    // could then hand the same one straight back.
    const auto next =
        std::dynamic_pointer_cast<InteractiveIcon>(service ? service->GetAd(AdUnit::InteractiveIcon) : nullptr);
    if (_ad) _ad->Destroy();
    _ad = next;
    ChangeVisibility(false);
    if (!_ad) co_return;
    _ad->Show();
    // Another tap may replace _ad during the wait; this copy keeps the icon being waited for
    // alive.
    const std::shared_ptr<InteractiveIcon> shown = _ad;
    while (!shown->IsReady()) co_await NextFrame();
    if (image) image->SetTexture(shown->Tex());
    ChangeVisibility(true);
}

void InteractiveIconsUiSingleDisplay::Update() {
    // Animated icons animate here.
    if (_ad && _ad->IsReady() && image) image->SetTexture(_ad->Tex());
}

// Shows the icon it has if that one is visible, and otherwise moves on to a new one. The forced
// hiding is lifted first, or ChangeVisibility would go on hiding.
void InteractiveIconsUiSingleDisplay::Show() {
    _forceHide = false;
    if (!_ad || !_ad->IsVisible()) {
        _routines.push_back(NextIcon());
        return;
    }
    if (image) image->SetTexture(_ad->Tex());
    ChangeVisibility(true);
}

// The flag outlasts this call, so a load that finishes later does not bring the display back; Show
// clears it.
void InteractiveIconsUiSingleDisplay::Hide() {
    _forceHide = true;
    ChangeVisibility(false);
}

void InteractiveIconsUiSingleDisplay::NextAd() { _routines.push_back(NextIcon()); }

// The routines stop first, since a waiting FirstLoad reads _ad in every frame and would find it
// null.
void InteractiveIconsUiSingleDisplay::Unload() {
    for (Task<>& routine : _routines) routine.Stop();
    _routines.clear();
    if (_ad) _ad->Destroy();
    _ad = nullptr;
}

void InteractiveIconsUiSingleDisplay::OnDestroy() { Unload(); }

// The state is set before the events, because IconContainer reads IsVisible while it handles
// Hidden. The events are raised at each call, even when nothing has changed.
void InteractiveIconsUiSingleDisplay::ChangeVisibility(bool visible) {
    _isVisible = visible && !_forceHide;
    if (canvasGroup) {
        canvasGroup->SetAlpha(_isVisible ? 1 : 0);
        canvasGroup->SetInteractable(_isVisible);
    }
    if (_isVisible)
        Shown(*this);
    else
        Hidden(*this);
}

// Collected once, so displays added under the container later are not watched.
void IconContainer::Awake() { _icons = Node().GetComponentsInChildren<InteractiveIconsUiSingleDisplay>(true); }

void IconContainer::OnEnable() {
    // Keeps a repeated enabling from subscribing twice.
    _subscriptions.Clear();
    for (const Ref<InteractiveIconsUiSingleDisplay>& icon : _icons) {
        _subscriptions += icon->Shown.Subscribe([this] { Refresh(true); });
        _subscriptions += icon->Hidden.Subscribe([this] { Refresh(false); });
    }
}

void IconContainer::OnDisable() { _subscriptions.Clear(); }

void IconContainer::Refresh(bool shown) {
    if (!canvasGroup) return;
    // If one of two displays hides while the other is visible, the group stays; once the second
    // hides too, it goes. A display that no longer exists counts as hidden.
    const bool any = shown || std::ranges::any_of(_icons, [](const auto& icon) { return icon && icon->IsVisible(); });
    canvasGroup->SetAlpha(any ? 1 : 0);
    canvasGroup->SetInteractable(any);
}

void SafeArea::IgnorePointer() {
    if (const Ref<Graphic> graphic = Node().GetComponent<Graphic>()) graphic->SetRaycastTarget(false);
}

void SafeArea::OnEnable() {
    IgnorePointer();
    Apply();
}

// Checked every frame, so a turned screen or a new canvas scale is followed without an event.
void SafeArea::Update() { Apply(); }

void SafeArea::Apply() {
    // The screen's safe rectangle counts from the bottom left, in pixels; the margins are in the canvas's units.
    const Ref<Canvas> canvas = Node().GetComponentInParent<Canvas>();
    // Without a canvas, one unit counts as one pixel.
    const float scale = canvas ? canvas->RootCanvas().ScaleFactor() : 1;
    const Rect safe = Screen::SafeArea();
    // Nothing is laid out again while the rectangle and the scale stay the same. The first call
    // has nothing to compare with and applies.
    if (_appliedFor && _appliedFor->first == safe && _appliedFor->second == scale) return;
    _appliedFor = {safe, scale};
    const Vector2 screen = Screen::Size();
    // On a screen of 1080 by 2400 with a safe rectangle at y 60, 1080 wide and 2220 high, and a
    // scale of 3, the top margin is (2400 - 2280) / 3 = 40, the bottom one 60 / 3 = 20, and the
    // sides are 0.
    _held = {.left = safe.x / scale,
             .top = (screen.y - (safe.height + safe.y)) / scale,
             .right = (screen.x - (safe.width + safe.x)) / scale,
             .bottom = safe.y / scale};
    RectTransform::Of(Node()).Stretch(_held);
}

}  // namespace Helvanta::CrossPromo
