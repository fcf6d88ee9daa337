/*
 * Holds the running state of the SDK core and carries out the static calls of Core on it.
 * Initialize and Deinitialize start coroutines and return without waiting for their end, so
 * callers learn the outcome from the callback or the events. The initializer owns the services;
 * Core's lookups go through its list and its generation number.
 */
#include "sdk/core/Core.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "sdk/core/config/ConfigTools.h"
#include "sdk/core/services/CoreInitializer.h"
#include "sdk/core/services/IPluginsService.h"
#include "sdk/core/services/ServicesFacadeConfigNode.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/data/IDataService.h"
#include "sdk/ui/IUIService.h"

using namespace Helvanta;

namespace {

// Just after the scene, whose objects may still use services as they go.
constexpr int ShutdownRank = -1;

struct CoreState : Object {
    CoreState() {
        Engine::OnShutdown(ShutdownRank, [] {
            // A core that is not up at this point has nothing stopped here.
            if (Core::IsInitialized()) Core::ShutDown(true);
        });
    }
    ~CoreState() override { EndLife(); }

    Task<> Start(std::function<void(bool)> callback) {
        willInitialize();
        const bool succeeded = co_await initializer.Initialize();
        // Checked after the start because the plug-ins are themselves found among the services. A
        // failed start logs no mismatch.
        if (const auto plugins = Core::Plugins(); succeeded && plugins && !ConfigTools::IsConfigFileUnchanged())
            Guarded("Core", [&] { plugins->Tracking().LogEvent("core_config_hash_mismatch"); });

        // Subscribers hear the result before the caller's own callback does.
        succeeded ? initializationSucceeded() : initializationFailed();
        if (callback) callback(succeeded);
    }

    Task<> Stop(bool clearServiceInstances, std::function<void()> callback) {
        willDeinitialize();
        ++runningStops;
        // Skipped during a shutdown, which runs after the engine's scene has had its turn.
        if (scene && !isShuttingDown) scene->DestroyImmediate();
        co_await initializer.Deinitialize(clearServiceInstances);
        // Stops can overlap, as each one waits for the initializer. Two of them take the count
        // from 2 to 1 to 0, and the last to finish clears the shutdown flag for both.
        if (--runningStops == 0) isShuttingDown = false;
        deinitialized();
        if (callback) callback();
    }

    Initialization::CoreInitializer initializer;
    Ref<SceneObject> scene;
    int runningStops = 0;
    bool isShuttingDown = false;
    Event<> willInitialize;
    Event<> initializationSucceeded;
    Event<> initializationFailed;
    Event<> willDeinitialize;
    Event<> deinitialized;
};

CoreState& State() { return Engine::Get<CoreState>(); }

}  // namespace

void Core::Boot() {
    if (Config().GetConfigNode<ServicesFacadeConfigNode>()->initializeCoreAutomatically) Initialize();
}

void Core::Initialize(std::function<void(bool)> callback) {
    if (!IsInitialized() && !IsInitializing()) State().Start(std::move(callback)).Forget();
}

void Core::Deinitialize(std::function<void()> callback) { State().Stop(true, std::move(callback)).Forget(); }

void Core::ShutDown(bool clearServiceInstances, std::function<void()> callback) {
    // Set before Stop, which reads it at once to decide whether to destroy the scene object.
    State().isShuttingDown = true;
    State().Stop(clearServiceInstances, std::move(callback)).Forget();
}

bool Core::IsInitialized() { return State().initializer.IsInitialized(); }
bool Core::IsInitializing() { return State().initializer.IsInitializing(); }
bool Core::IsDeinitializing() { return State().runningStops > 0; }
bool Core::IsShuttingDown() { return State().isShuttingDown; }

void Core::RequestBack() {
    const Ref<UI::IUIService> ui = GetService<UI::IUIService>();
    if (!ui) return;
    // With no focused window the cast gives null as well, and the request goes on to the UI
    // service.
    if (auto* handler = dynamic_cast<UI::IBackRequestHandler*>(ui->GetCurrentFocusedWindow()))
        return handler->ProcessBackRequest();
    ui->HideCurrentFocusedWindow();
}

Config& Core::Config() { return *ConfigTools::LoadConfig(); }
Ref<IUpdateHostService> Core::UpdateHost() { return GetService<IUpdateHostService>(); }
Ref<IPluginsService> Core::Plugins() { return GetService<IPluginsService>(); }
Ref<Data::IDataService> Core::Data() { return GetService<Data::IDataService>(); }

// Made on first use, and made again when the reference is found empty, so a later start of the
// core gets a scene object of its own.
SceneObject& Core::Scene() {
    Ref<SceneObject>& scene = State().scene;
    if (!scene) {
        scene = SceneObject::Create("Core");
        scene->KeepAcrossScenes();
    }
    return *scene;
}

const Event<>& Core::WillInitialize() { return State().willInitialize; }
const Event<>& Core::InitializationSucceeded() { return State().initializationSucceeded; }
const Event<>& Core::InitializationFailed() { return State().initializationFailed; }
const Event<>& Core::WillDeinitialize() { return State().willDeinitialize; }
const Event<>& Core::Deinitialized() { return State().deinitialized; }

const std::vector<std::shared_ptr<ICoreService>>& Core::Services() { return State().initializer.Services(); }
// GetService compares this number with the one it remembered, and searches the list again when
// they differ.
std::uint64_t Core::ServicesGeneration() { return State().initializer.Generation(); }
