/*
 * Initialises the mediation once and holds back the callers that need it until then.
 * EnsureInitialization queues their callbacks, and the first call starts a task that may wait for
 * consent and then for attribution, sets the user id and initialises the mediation. When that
 * completes, the queue is emptied in the order of arrival. The queue is shared through the engine.
 */
#include "sdk/ads/almax/AlmaxInitializer.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/async/Task.h"
#include "platform/ads/Mediation.h"
#include "sdk/ads/AdvertisementsConfigNode.h"
#include "sdk/attribution/AttributionService.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/privacy/Consent.h"

namespace Helvanta::Advertisements::AlMax::AlmaxInitializer {

namespace {

struct Queue {
    bool started = false;
    std::vector<std::function<void()>> waiting;
};

bool ConsentAnswered() {
    const Ref<Privacy::IConsentService> consent = Core::GetService<Privacy::IConsentService>();
    // A missing service counts as answered, here and in AttributionStarted; otherwise the wait in
    // Start would never end in a setup without it.
    return !consent || consent->DidAskForConsent(Privacy::ConsentType::AdvertisingIdentifier);
}

bool AttributionStarted() {
    const Ref<Attribution::IAttributionService> attribution = Core::GetService<Attribution::IAttributionService>();
    return !attribution || attribution->IsAttributionProviderStarted();
}

// No ad is asked for before the player has answered about the advertising id, and the ads count for the install
// that attribution tells apart, whose id the mediation then carries.
Task<> Start() {
    const auto node = Core::Config().GetConfigNode<AlmaxConfigNode>();
    if (node->waitForAdvertisingIdConsent && !ConsentAnswered()) {
        Log::Info("[AlmaxInitializer] Waiting for the advertising id consent");
        co_await WaitUntil([] { return ConsentAnswered(); });
    }
    if (node->waitForAttribution && !AttributionStarted()) {
        Log::Info("[AlmaxInitializer] Waiting for the attribution provider to start");
        co_await WaitUntil([] { return AttributionStarted(); });
    }
    Mediation& mediation = Engine::Get<Mediation>();
    // Looked up only now, after the waits, and handed over before Initialize, so the mediation
    // starts with the id already set.
    if (const Ref<Attribution::IAttributionService> attribution = Core::GetService<Attribution::IAttributionService>())
        mediation.SetUserId(attribution->UniqueDeviceId());
    if (node->verboseLogging) Log::Info("[AlmaxInitializer] Initialising the mediation");
    mediation.Initialize([] {
        // The list is swapped for an empty one before the loop. A callback may call
        // EnsureInitialization again, and adding to the vector being walked could invalidate the
        // loop.
        for (const auto& callback : std::exchange(Engine::Get<Queue>().waiting, {}))
            if (callback) callback();
    });
}

}  // namespace

void EnsureInitialization(std::function<void()> onCompleted) {
    if (Engine::Get<Mediation>().IsInitialized()) {
        if (onCompleted) onCompleted();
        return;
    }
    Queue& queue = Engine::Get<Queue>();
    // Queued before Start, which could finish without waiting and would then miss this callback.
    // If three providers ask before initialisation, the first call starts the task, the other two
    // only queue, and all three callbacks run when it completes. An empty callback is accepted and
    // still triggers the start.
    queue.waiting.push_back(std::move(onCompleted));
    if (!std::exchange(queue.started, true)) Start().Forget();
}

}  // namespace Helvanta::Advertisements::AlMax::AlmaxInitializer
