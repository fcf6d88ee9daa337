#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "sdk/core/services/CoreService.h"

class SceneObject;

namespace Helvanta {
namespace Data {
class IDataService;
}
class Config;
class IPluginsService;
class IUpdateHostService;
}  // namespace Helvanta

// The front door of the SDK: it starts and stops the services, and finds them by class or interface.
// Every start makes new service objects, so look them up when needed instead of keeping them.
class Core {
public:
    // Loads the configuration, and starts the core if that asks for it. The app calls it once, after registering types.
    static void Boot();
    // The callback hears whether it worked. While the core is up or on its way up, the call is ignored, callback and
    // all.
    static void Initialize(std::function<void(bool succeeded)> callback = {});
    static void Deinitialize(std::function<void()> callback = {});
    // Deinitialize for the end of the app. The engine's shutdown calls it.
    static void ShutDown(bool clearServiceInstances, std::function<void()> callback = {});

    static bool IsInitialized();
    static bool IsInitializing();
    static bool IsDeinitializing();
    static bool IsShuttingDown();

    // The back key: the focused SDK window takes it if it handles back requests itself, otherwise it is hidden.
    static void RequestBack();

    static Helvanta::Config& Config();
    static Ref<Helvanta::IUpdateHostService> UpdateHost();
    static Ref<Helvanta::IPluginsService> Plugins();
    // The data layer; empty while the core has none.
    static Ref<Helvanta::Data::IDataService> Data();
    // The parent of the SDK's own scene objects. They last across scenes, and Deinitialize destroys them.
    static SceneObject& Scene();

    // The first service that is a T, even if it has not finished starting; empty if there is none. Finding it casts
    // every service in turn, and some are asked for many times a frame, so each thread keeps the answer for as long
    // as the services stay the same.
    template <class T>
    static Ref<T> GetService() {
        thread_local std::uint64_t generation = ServicesGeneration();
        thread_local T* found = FindService<T>();
        if (const std::uint64_t now = ServicesGeneration(); now != generation) {
            generation = now;
            found = FindService<T>();
        }
        return found;
    }

    static const Event<>& WillInitialize();
    static const Event<>& InitializationSucceeded();
    static const Event<>& InitializationFailed();
    static const Event<>& WillDeinitialize();
    static const Event<>& Deinitialized();

private:
    template <class T>
    static T* FindService() {
        for (const auto& service : Services()) {
            if (T* found = dynamic_cast<T*>(service.get())) return found;
        }
        return nullptr;
    }

    static const std::vector<std::shared_ptr<Helvanta::ICoreService>>& Services();
    static std::uint64_t ServicesGeneration();
};
