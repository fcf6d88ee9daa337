#include "sdk/ads/almax/AlmaxInitializer.h"

#include <vector>

#include "engine/core/Engine.h"
#include "platform/ads/Mediation.h"
#include "sdk/ads/AdvertisementsConfigNode.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Advertisements::AlMax::AlmaxInitializer {

namespace {

struct Queue {
    bool started = false;
    std::vector<std::function<void()>> waiting;
};

}  // namespace

void EnsureInitialization(std::function<void()> onCompleted) {
    Mediation& mediation = Engine::Get<Mediation>();
    if (mediation.IsInitialized()) {
        if (onCompleted) onCompleted();
        return;
    }
    Queue& queue = Engine::Get<Queue>();
    queue.waiting.push_back(std::move(onCompleted));
    if (std::exchange(queue.started, true)) return;
    const auto node = Core::Config().GetConfigNode<AlmaxConfigNode>();
    if (node->verboseLogging) Log::Info("[AlmaxInitializer] Initialising the mediation");
    mediation.Initialize([] {
        for (const auto& callback : std::exchange(Engine::Get<Queue>().waiting, {}))
            if (callback) callback();
    });
}

}  // namespace Helvanta::Advertisements::AlMax::AlmaxInitializer
