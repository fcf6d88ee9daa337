/*
 * Shows or hides the registered billboards and feeds the billboard network its creatives, its
 * camera and its touch permission. After AwakeSystem, events drive the work: a mode switch, a
 * purchase or loaded gameplay leads through ApplyVisibility to AreAdsRemoved, which holds the
 * whole decision. Billboards announce themselves by event and are kept in one list. Three flags,
 * for pause, bottom HUD and touch position, are folded by RefreshInteractions into a single switch
 * on the network.
 */
#include "ads/billboards/GadsmeAdsSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/GadsmeSettings.h"
#include "ads/HouseAdsSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/rx/Observable.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "flow/GameFlowEvents.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "platform/ads/BillboardNetwork.h"
#include "save/SaveSystem.h"
#include "store/StoreEvents.h"
#include "store/StoreItemSettings.h"
#include "ui/window/HudVisibility.h"
#include "world/input/InputSystem.h"
#include "world/quality/GameQualitySettings.h"

namespace {

BillboardNetwork& Network() { return Engine::Get<BillboardNetwork>(); }

void Log(const std::string& message) { BridgeLog::Log(message, LogMessageType::GAME_FLOW); }

}  // namespace

DESCRIBE(GadsmeAdsSystem) { type.Base<GameSystem>(); }

const GadsmeSettings& GadsmeAdsSystem::Settings() const { return *GameSettings::GetSetting<GadsmeSettings>(); }

void GadsmeAdsSystem::AwakeSystem() {
    // With the setting off nothing is subscribed and the mode stays Off, so AreAdsRemoved answers
    // true and SwitchMode does nothing.
    if (!Settings().enable) return;
    // Written directly and not through SwitchMode, so no mode event goes out; the ApplyVisibility
    // at the end sets the first state.
    _currentGadsmeAdsMode = GadsmeAdsMode::GadsmeAds;
    _disposables += OnModeSwitch.Subscribe([this] { ApplyVisibility(); });
    const Vector2 screen = Screen::Size();
    // On a 1080 by 1920 screen this is {108, 384, 864, 1152}: x from 108 up to 972 and y from 384
    // up to 1536. The screen size is read once, here.
    _validTouchRect = {0.1f * screen.x, 0.2f * screen.y, 0.8f * screen.x, 0.6f * screen.y};

    _disposables += EventsManager::AddListener<AssemblyCompanyChangedGameEvent>([this] { GiveCamera(); });
    _disposables += EventsManager::AddListener<GameplayLoadedGameEvent>([this] { InitializeNetwork(); });
    // A billboard counts from when it wakes until it is gone, whatever reloads the club.
    _disposables +=
        EventsManager::AddListener<GadsmeAdInstantiatedGameEvent>([this](const GadsmeAdInstantiatedGameEvent& event) {
            // An empty reference or a billboard already listed is skipped, so a billboard appears
            // once in the list.
            if (!event.GadsmeAD || std::ranges::find(_ads, event.GadsmeAD) != _ads.end()) return;
            _ads.push_back(event.GadsmeAD);
            event.GadsmeAD->ToggleVisibility(!AreAdsRemoved());
        });
    _disposables +=
        EventsManager::AddListener<GadsmeAdDestroyedGameEvent>([this](const GadsmeAdDestroyedGameEvent& event) {
            // Besides the billboard named by the event, entries whose reference has gone empty are
            // dropped.
            std::erase_if(_ads, [&](const Ref<GadsmeAD>& ad) { return !ad || ad == event.GadsmeAD; });
        });
    _disposables += EventsManager::AddListener<InAppPurchaseSuccessGameEvent>([this] { ApplyVisibility(); });
    _disposables += EventsManager::AddListener<GameplayLoadedGameEvent>([this] { ApplyVisibility(); });
    _disposables += EventsManager::AddListener<GameplayLoadedGameEvent>([this] { ListenToInteractions(); });
    _disposables += Network().ImpressionEvent.Subscribe([](const BillboardNetwork::Impression& impression) {
        EventsManager::SendEvent(GadsmeAdImpressionGameEvent{.countryCode = impression.countryCode,
                                                             .currency = impression.currency,
                                                             .netRevenue = impression.netRevenue});
    });
    ApplyVisibility();
}

void GadsmeAdsSystem::RemoveSystem() {
    _disposables.Clear();
    _interactionDisposables.Clear();
}

void GadsmeAdsSystem::SwitchMode(GadsmeAdsMode mode) {
    if (!Settings().enable || mode == _currentGadsmeAdsMode) return;
    // Stored before the event goes out, because ApplyVisibility, which listens to it, reads the
    // stored mode.
    _currentGadsmeAdsMode = mode;
    OnModeSwitch(mode);
}

bool GadsmeAdsSystem::AreAdsRemoved() const {
    const char* reason = nullptr;
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    // Without a site system or a current company the subscription and prestige checks are both
    // passed over, so neither can hide the ads.
    const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
    if (_currentGadsmeAdsMode == GadsmeAdsMode::Off) {
        reason = "GadsmeADS are disabled due to test group";
    } else if (Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::DisableInterstitials) == 1) {
        reason = "GadsmeADS are disabled due to store purchases.";
    } else if (company && StoreItemSettings::Current().IsAnySubscriptionActive()) {
        reason = "GadsmeADS are disabled due to supreme pass active.";
    } else if (GameSettings::GetSetting<GameQualitySettings>()->IsLowEnd()) {
        reason = "GadsmeADS are disabled due to LowEnd device.";
    } else if (company && company->PrestigeLevel() <= 2) {
        // A PrestigeLevel of 2 still hides the ads; 3 is the first that lets them show.
        reason = "GadsmeADS are disabled due to PrestigeLevel.";
    }
    if (reason) Log(reason);
    return reason != nullptr;
}

void GadsmeAdsSystem::ApplyVisibility() {
    const bool shown = !AreAdsRemoved();
    Log(fmt::format("GadsmeADS toggle visibility {}.", shown ? "True" : "False"));
    // Empty references go first, since the loop below calls through the list without checking.
    std::erase_if(_ads, [](const Ref<GadsmeAD>& ad) { return !ad; });
    for (const Ref<GadsmeAD>& ad : _ads) ad->ToggleVisibility(shown);
}

void GadsmeAdsSystem::InitializeNetwork() {
    // If ads are removed at this point the network stays unstarted, and the next
    // GameplayLoadedGameEvent tries again; once initialized it is left alone.
    if (AreAdsRemoved() || Network().IsInitialized()) return;
    BillboardNetwork& network = Network();
    network.SetUseLegacyVisibilityCheck(true);
    std::vector<BillboardNetwork::Creative> creatives;
    for (const HouseAdsSettings::Game& game : HouseAdsSettings::Current().games)
        creatives.push_back({game.id, game.title, game.icon, game.tone});
    network.SetCreatives(std::move(creatives));
    network.Init();
    GiveCamera();
}

// The camera is handed over only while the network is not yet initialized.
void GadsmeAdsSystem::GiveCamera() {
    if (Network().IsInitialized()) return;
    Network().SetMainCamera(Camera::Main());
}

void GadsmeAdsSystem::ListenToInteractions() {
    if (AreAdsRemoved()) return;
    _interactionDisposables +=
        EventsManager::AddListener<HideHudPartGameEvent>([this](const HideHudPartGameEvent& hide) {
            // Only a hide that includes BottomFullHidden counts; other parts of the HUD may go
            // without affecting the billboards.
            if (!Enum::HasFlag(hide.VisiblityFlag, HUDVisibilityFlag::BottomFullHidden)) return;
            _bottomHudVisible = false;
            RefreshInteractions();
        });
    _interactionDisposables +=
        EventsManager::AddListener<ShowHudPartGameEvent>([this](const ShowHudPartGameEvent& show) {
            if (Enum::HasFlag(show.VisiblityFlag, HUDVisibilityFlag::BottomExtraHidden)) return;
            _bottomHudVisible = true;
            RefreshInteractions();
        });
    _interactionDisposables += EventsManager::AddListener<InputSystem::PauseInputGameEvent>(
        [this](const InputSystem::PauseInputGameEvent& pause) {
            if (pause.PauseStatus == _uiPaused) return;
            _uiPaused = pause.PauseStatus;
            RefreshInteractions();
        });
    // A press is judged once, where it begins: a drag that leaves the rectangle keeps its verdict
    // until release. Down is handled before up, so when both come in one frame the flag ends true.
    _interactionDisposables += Observables::EveryUpdate().Subscribe([this] {
        if (Input::PointerDown()) {
            const Vector2 at = Input::PointerPosition();
            const Rect& valid = _validTouchRect;
            // The lower bounds belong to the rectangle and the upper ones do not: with x 108 and
            // width 864, a touch at 108 passes and one at 972 fails.
            _touchPositionValid =
                at.x >= valid.x && at.x < valid.x + valid.width && at.y >= valid.y && at.y < valid.y + valid.height;
            RefreshInteractions();
        }
        if (Input::PointerUp()) {
            _touchPositionValid = true;
            RefreshInteractions();
        }
    });
}

// All three conditions must hold; a pause, a hidden bottom HUD or a badly placed touch is enough
// by itself to switch interactions off.
void GadsmeAdsSystem::RefreshInteractions() {
    Network().SetInteractionsEnabled(!_uiPaused && _bottomHudVisible && _touchPositionValid);
}
