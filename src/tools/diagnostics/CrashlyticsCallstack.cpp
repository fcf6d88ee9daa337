#include "tools/diagnostics/CrashlyticsCallstack.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "platform/CrashStack.h"
#include "sdk/core/Core.h"
#include "sdk/core/system/ApplicationPaths.h"
#include "sdk/firebase/FirebaseCrashlyticsService.h"

using Helvanta::IFirebaseCrashlyticsService;

DESCRIBE(CrashlyticsCallstack) { type.Base<Component>(); }

void CrashlyticsCallstack::Awake() {
    Node().KeepAcrossScenes();
    SetupCrashlitics();
    Keep(EngineLog::ListenToExceptions(
        [this](std::string_view, std::string_view stack) { LogMessage(std::string(stack)); }));
}

void CrashlyticsCallstack::SetupCrashlitics() {
    // The crash reporter takes nothing before the SDK has started it.
    if (!Core::IsInitialized()) {
        const auto waiting = std::make_shared<Subscription>();
        *waiting = Core::InitializationSucceeded().Subscribe([this, waiting] {
            waiting->Dispose();
            SetupCrashlitics();
        });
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
}

void CrashlyticsCallstack::LogMessage(const std::string& message) {
    if (const Ref<IFirebaseCrashlyticsService> crashes = Core::GetService<IFirebaseCrashlyticsService>())
        crashes->LogMessage(message);
}
