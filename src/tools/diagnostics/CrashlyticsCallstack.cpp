/*
 * Passes exception stacks, the report of a previous crash and a user id to the crash reporting
 * service. Setup runs in stages, each waiting for an SDK through a subscription that ends itself
 * when it fires: first the core, then the advertising SDK, after which the user id is set. The
 * exception listener does not wait for these stages.
 */
#include "tools/diagnostics/CrashlyticsCallstack.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "framework/log/BridgeLog.h"
#include "platform/CrashStack.h"
#include "sdk/ads/Zyvik.h"
#include "sdk/core/Core.h"
#include "sdk/core/system/ApplicationPaths.h"
#include "sdk/firebase/FirebaseCrashlyticsService.h"
#include "sdk/firebase/FirebaseService.h"

using Helvanta::IFirebaseCrashlyticsService;
using Helvanta::Firebase::IFirebaseService;

DESCRIBE(CrashlyticsCallstack) { type.Base<Component>(); }

void CrashlyticsCallstack::Awake() {
    // The component has to outlive the scene that made it, since its listeners serve the whole
    // run.
    Node().KeepAcrossScenes();
    SetupCrashlitics();
    // Only the stack is forwarded; the first argument is ignored.
    Keep(EngineLog::ListenToExceptions(
        [this](std::string_view, std::string_view stack) { LogMessage(std::string(stack)); }));
}

void CrashlyticsCallstack::SetupCrashlitics() {
    // The crash reporter takes nothing before the SDK has started it.
    if (!Core::IsInitialized()) {
        // Shared because the handler must dispose of the subscription that is created from it, and
        // the component needs a hold on the same one.
        const auto waiting = std::make_shared<Subscription>();
        *waiting = Core::InitializationSucceeded().Subscribe([this, waiting] {
            // Disposed of first, so that a repeated event cannot run the setup twice.
            waiting->Dispose();
            SetupCrashlitics();
        });
        // Ends the wait together with the component; the handler uses this and must not be called
        // afterwards.
        Keep(Subscription([waiting] { waiting->Dispose(); }));
        return;
    }
    const Ref<IFirebaseCrashlyticsService> crashes = Core::GetService<IFirebaseCrashlyticsService>();
    if (!crashes) return;
    // The report of a crash is written as the game goes down; only the next launch can send it.
    if (const auto report = CrashStack::TakeReport(Engine::Get<Helvanta::ApplicationPaths>().PersistentDataPath())) {
        EngineLog::Warning("The last run crashed:\n" + *report);
        crashes->LogException(*report);
    }
    // If that SDK has already finished there may be no further event to wait for, so the id is set
    // directly.
    if (Zyvik::InitializationComplete()) return SetUserId();
    const auto waiting = std::make_shared<Subscription>();
    *waiting = Zyvik::InitializationStartEvent().Subscribe([this, waiting] {
        waiting->Dispose();
        SetUserId();
    });
    Keep(Subscription([waiting] { waiting->Dispose(); }));
}

void CrashlyticsCallstack::SetUserId() {
    const Ref<IFirebaseCrashlyticsService> crashes = Core::GetService<IFirebaseCrashlyticsService>();
    if (!crashes) return;
    const Ref<IFirebaseService> firebase = Core::GetService<IFirebaseService>();
    // Without the service or an id the text is empty, and the empty id is still set and logged.
    const std::string id = firebase ? firebase->AppInstanceId().value_or("") : "";
    crashes->SetUserId(id);
    BridgeLog::Log("Crashlytics SetUserId: " + id, LogMessageType::GAME_LOOP);
}

void CrashlyticsCallstack::LogMessage(const std::string& message) {
    // Looked up for each message, as exceptions can arrive before the service exists; those stacks
    // are not forwarded.
    if (const Ref<IFirebaseCrashlyticsService> crashes = Core::GetService<IFirebaseCrashlyticsService>())
        crashes->LogMessage(message);
}
