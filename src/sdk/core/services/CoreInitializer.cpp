/*
 * Starts and stops the core's services one after another, with a phase that refuses a start or
 * stop while another is under way. A start clears what an earlier one left, loads the
 * configuration, starts the remote config handler, plans the services, creates them, and then
 * initializes them in plan order. A stop goes through them backwards and ends with the handler.
 * The service list follows the plan index for index, and filling or clearing it gives the core a
 * new generation number.
 */
#include "sdk/core/services/CoreInitializer.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "sdk/core/config/ConfigTools.h"
#include "sdk/core/config/IRemoteConfigHandler.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/ServicesFacadeConfigNode.h"
#include "sdk/core/system/Exceptions.h"
#include "sdk/core/system/ReflectionUtility.h"

namespace Helvanta::Initialization {
namespace {

// The core may be stopped or restarted from inside a service's own event, so it is freed only once that has returned.
void ReleaseLater(std::shared_ptr<void> object) {
    // The posted function does nothing but hold a reference until the engine has run it. During
    // shutdown nothing is posted, and this reference ends with the call.
    if (object && !Engine::IsShuttingDown()) Engine::Post([object = std::move(object)] {});
}

}  // namespace

// Pops from the back, so a service is let go before those created ahead of it.
CoreInitializer::~CoreInitializer() {
    EndLife();
    while (!_services.empty()) _services.pop_back();
}

Task<bool> CoreInitializer::Initialize() {
    if (_phase != Phase::Idle) {
        Log::Warning(IsInitialized()
                         ? "Core is already initialized. Cannot initialize it again until it's deinitialized."
                         : "Core is in process of initialization. Cannot Initialize it again until current "
                           "initialization process fails or until it's deinitialized.");
        co_return false;
    }

    // Set before the first wait, so that a second call arriving meanwhile is refused.
    _phase = Phase::Initializing;
    bool succeeded = false;
    try {
        succeeded = co_await InitializeEverything();
    } catch (...) {
        // An exception counts as a failed start. If it escaped, the phase would stay at
        // Initializing and block both Initialize and Deinitialize.
        Log::ErrorFormat("Exception while initializing services:\n{0}", MessageOf(std::current_exception()));
    }
    Log::InfoFormat("'{0}' initialization finished with {1}.", "Core", succeeded ? "success" : "failure");
    _phase = succeeded ? Phase::Initialized : Phase::Idle;
    co_return succeeded;
}

Task<bool> CoreInitializer::InitializeEverything() {
    // What a failed start left running must not run beside its replacement.
    co_await StopEverything();
    ReleaseServices();

    const std::shared_ptr<Config> config = ConfigTools::LoadConfig();
    const auto facade = config->GetConfigNode<ServicesFacadeConfigNode>();
    co_await StartRemoteConfigHandler(facade);
    Exceptions::Initialize(config->FindPropertyTree("diagnostics").get());

    const auto plan = PlanServices(ServiceCatalog::Current(), *facade);
    if (!plan) co_return false;
    CreateServices(*plan);

    for (std::size_t i = 0; i < plan->size(); ++i) {
        const PlannedService& planned = (*plan)[i];
        const std::string& name = planned.serviceType->FullName();
        // The index fits both lists, because the old services were released first and
        // CreateServices adds one entry for each planned service.
        const bool started = co_await InitializeService(_services[i], DottedName(*planned.identifyingType));
        Log::InfoFormat("Initialize service of type '{0}'", name);
        // A failure stops the start if the rules say so and the type's full name is not on the
        // ignore list; otherwise the next service gets its turn.
        if (!started && planned.rules.failsCore &&
            std::ranges::count(facade->ignoredInitializationFailureTypes, name) == 0) {
            Log::ErrorFormat("Core initialization failed. Service that failed to initialize is '{0}'", name);
            co_return false;
        }
    }
    co_return true;
}

Task<> CoreInitializer::StartRemoteConfigHandler(std::shared_ptr<ServicesFacadeConfigNode> facade) {
    _remoteConfigHandler =
        Utility::ReflectionUtility::CreateInstance<IRemoteConfigHandler>(facade->remoteConfigHandlerTypeName);
    if (!_remoteConfigHandler) co_return;

    const TaskCompletionSource<> downloaded;
    // Captured by copy, as the handler may answer after this coroutine has ended: the wait below
    // is skipped unless the handler is awaitable and the configuration asks for it.
    _remoteConfigHandler->Initialize([downloaded] { downloaded.TrySetResult(); });
    if (_remoteConfigHandler->IsAwaitable() && facade->waitForRemoteConfig) co_await downloaded;
}

void CoreInitializer::CreateServices(const std::vector<PlannedService>& plan) {
    for (const PlannedService& planned : plan) {
        const bool fits = planned.serviceType->ConvertsTo(*planned.identifyingType);
        // A type that does not fit still takes its place, as null. InitializeService counts null
        // as a failure, and DeinitializeService passes over it.
        _services.push_back(fits ? planned.serviceType->CreateAs<ICoreService>() : nullptr);
        ServicesChanged();
        if (fits) continue;
        Exceptions::Throw(std::logic_error(
            Strings::Format("'{0}' is not an implementation of '{1}'. Invalid 'Services Facade Config'.",
                            planned.serviceType->FullName(), DottedName(*planned.identifyingType))));
    }
}

Task<bool> CoreInitializer::InitializeService(std::shared_ptr<ICoreService> service, std::string name) {
    if (!service) co_return false;

    const auto* async = dynamic_cast<IAsyncCoreService*>(service.get());
    Log::InfoFormat("Will initialize service {0}: {1}", async ? "asynchronously" : "synchronously", name);
    // Listens before Initialize is called, because a service may answer from inside that call and
    // the event would be missed.
    const Task<> answered =
        async ? Task<>(WhenAny(NextValue(async->InitializationSucceeded), NextValue(async->InitializationFailed)))
              : Task<>();
    service->Initialize();
    co_await answered;
    // Success and failure both end the wait, so the service itself is asked which it was.
    co_return service->IsInitialized();
}

Task<> CoreInitializer::Deinitialize(bool clearServiceInstances) {
    if (_phase != Phase::Initialized) {
        co_return Log::Warning(IsInitialized()
                                   ? "Core is being deinitialized. Cannot start another deinitialization process "
                                     "until current one is finished."
                                   : "Cannot start deinitialization process until Core is initialized.");
    }

    _phase = Phase::Deinitializing;
    Log::InfoFormat("Deinitializing Core class of type '{0}'", "Core");
    co_await StopEverything();

    // Services that are kept stay in the list, stopped, until the next start releases them.
    if (clearServiceInstances) ReleaseServices();
    Exceptions::Deinitialize();
    ConfigTools::LoadConfig()->ClearWeakReferences();
    // Comes after the clearing, which still needs the configuration from LoadConfig.
    ConfigTools::ResetConfigCache();
    _phase = Phase::Idle;
}

Task<> CoreInitializer::StopEverything() {
    // With three services the indexes are 2, 1, 0. With none, 0 > 0 fails at once and the unsigned
    // index is not used.
    for (std::size_t i = _services.size(); i-- > 0;) co_await DeinitializeService(_services[i]);
    if (!_remoteConfigHandler) co_return;

    const TaskCompletionSource<> stopped;
    _remoteConfigHandler->Deinitialize([stopped] { stopped.TrySetResult(); });
    co_await stopped;
    ReleaseLater(std::exchange(_remoteConfigHandler, nullptr));
}

Task<> CoreInitializer::DeinitializeService(std::shared_ptr<ICoreService> service) {
    if (!service || !service->IsInitialized()) co_return;

    const std::string name = dynamic_cast<Object&>(*service).GetType().FullName();
    Log::InfoFormat("Deinitialize service of type '{0}'", name);
    const auto* async = dynamic_cast<IAsyncCoreService*>(service.get());
    const Task<> stopped = async ? NextValue(async->Deinitialized) : Task<>();
    // Waits only if the call went through; after a failed one the Deinitialized event might not
    // come.
    if (Guarded(name, [&] { service->Deinitialize(); })) co_await stopped;
}

void CoreInitializer::ReleaseServices() {
    for (; !_services.empty(); _services.pop_back()) ReleaseLater(_services.back());
    ServicesChanged();
}

void CoreInitializer::ServicesChanged() {
    // Shared by all instances, so a core that replaces another does not repeat its numbers: the
    // first change gives 1, and the next gives 2, whichever core makes it.
    static std::atomic<std::uint64_t> last = 0;
    _generation = ++last;
}

}  // namespace Helvanta::Initialization
