/*
 * Starts the game on a running engine: makes two long-lived helpers, registers the types, settles
 * the online service, boots the SDK core and loads the first scene. The order matters: content
 * names registered types, so they come before the scene, and the service address is filled in
 * before Core::Boot.
 */
#include "app/Game.h"

#include "ads/AdsTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "app/OnlineService.h"
#include "backend/BackendTypes.h"
#include "config/ConfigTypes.h"
#include "economy/EconomyTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/HeldMemory.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SqliteCaches.h"
#include "events/EventsTypes.h"
#include "flow/FlowTypes.h"
#include "framework/FrameworkTypes.h"
#include "platform/PlatformTypes.h"
#include "rewards/RewardsTypes.h"
#include "save/SaveTypes.h"
#include "sdk/SdkTypes.h"
#include "sdk/core/Core.h"
#include "store/StoreTypes.h"
#include "tools/ToolsTypes.h"
#include "tools/support/LogHistory.h"
#include "tutorial/TutorialTypes.h"
#include "ui/UiTypes.h"
#include "windows/WindowsTypes.h"
#include "world/WorldTypes.h"

namespace {

// The page caches of the save store and of the service played against on this device are full once their files are
// big enough, and stay so.
struct DatabaseCaches {
    // Kept as a member so that the report lasts as long as the engine holds this object.
    Subscription report = HeldMemory::Report("database caches", [] { return SqliteCaches::Bytes(); });
};

}  // namespace

void Game::RegisterTypes() {
    // The folders all write into the one current registry; the types of a new folder need their
    // call here.
    TypeRegistry& types = TypeRegistry::Current();
    RegisterEngineTypes(types);
    RegisterPlatformTypes(types);
    RegisterSdkTypes(types);
    RegisterFrameworkTypes(types);
    RegisterSaveTypes(types);
    RegisterBackendTypes(types);
    RegisterAdsTypes(types);
    RegisterAnalyticsTypes(types);
    RegisterConfigTypes(types);
    RegisterEconomyTypes(types);
    RegisterRewardsTypes(types);
    RegisterEventsTypes(types);
    RegisterStoreTypes(types);
    RegisterWorldTypes(types);
    RegisterUiTypes(types);
    RegisterWindowsTypes(types);
    RegisterFlowTypes(types);
    RegisterTutorialTypes(types);
    RegisterToolsTypes(types);
}

void Game::Start() {
    Engine::Get<LogHistory>();
    // Asked for only to have it made; the reference is not used.
    Engine::Get<DatabaseCaches>();
    RegisterTypes();
    // Throws for a command line that names no usable service, which ends the start before the core
    // boots or a scene loads.
    OnlineService::Open();
    Core::Boot();
    Scene::Load("Loading");
}
