/*
 * Turns a provider's event-driven Prepare into a task that ends with the provider when it is
 * ready, and with null when it failed, ran out of time or was cancelled. The state handler and the
 * time limit race: the handler completes a shared source, the delay only ends the wait. The
 * handler is subscribed before Prepare is called, because a provider may report its state from
 * within that call. An exception from Prepare reaches the caller through the same source.
 */
#include "sdk/ads/PrepareAsync.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Enum.h"
#include "sdk/ads/AdvertisementsConfigNode.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Advertisements::AdvertisementsExtensions {

std::string TimeSinceStartup() { return fmt::format("(time={:.2f}s)", Time::RealTime()); }

Task<ProviderPtr> PrepareAsync(ProviderPtr provider, std::string placement, CancellationToken token) {
    if (provider->IsReady()) co_return provider;
    // Read at every wait, so that a changed configuration counts from the next preparation.
    const int timeoutDelay = Core::Config().GetConfigNode<AdvertisementsConfigNode>()->timeoutPrepareAfterMs;
    const std::string type(provider->ResultType());
    const std::string name = provider->ClassName();
    Log::Info(fmt::format("[Advertisements:PrepareAsync] Calling Prepare on {} {}", name, TimeSinceStartup()));

    const TaskCompletionSource<ProviderPtr> source;
    // It stays until the provider's next decisive state, even when the wait has ended before.
    const auto handler = std::make_shared<Subscription>();
    *handler = provider->StateChanged().Subscribe([source, handler, weak = std::weak_ptr(provider), token, type,
                                                   name](AdState state) {
        // Preparing is only progress; every other state settles the wait, so one that means
        // neither ready nor failed does not leave the caller waiting for the time limit.
        if (state == AdState::Preparing) return;
        const auto keep = handler;
        handler->Dispose();
        try {
            // Only a weak pointer is captured, so a handler left over from an ended wait does not
            // keep the provider alive.
            const ProviderPtr target = weak.lock();
            if (token.IsCancellationRequested()) {
                Log::Info(fmt::format("[Advertisements:OnProviderStateChanged] Cancellation requested {}, provider: {}",
                                      type, name));
                source.TrySetCanceled(token);
            } else if (state == AdState::Ready || (target && target->IsReady())) {
                Log::Info(fmt::format("[Advertisements:PrepareAsync] Prepare SUCCESS for {}, provider: {} is ready {}",
                                      type, name, TimeSinceStartup()));
                source.TrySetResult(target);
            } else if (state == AdState::PrepareFailed) {
                Log::Info(fmt::format("[Advertisements:PrepareAsync] Prepare FAILED for {}, state:{} {}.", name,
                                      Enum::Name(state), TimeSinceStartup()));
                source.TrySetResult(ProviderPtr());
            } else {
                Log::Info(
                    fmt::format("[Advertisements:PrepareAsync] Prepare FAILED - didn't result with provider {}  "
                                "being ready, state:{}, returning null {}.",
                                name, Enum::Name(state), TimeSinceStartup()));
                source.TrySetResult(ProviderPtr());
            }
        } catch (const std::exception& exception) {
            Log::Error(
                fmt::format("[AdvertisementsExtensions:OnProviderStateChanged] Exception in "
                            "OnProviderStateChanged: {}. StackTrace: ",
                            exception.what()));
            source.TrySetException(std::current_exception());
        }
    });

    bool timedOut = false;
    try {
        provider->Prepare(placement);
        if (timeoutDelay < -1) throw std::invalid_argument(fmt::format("The time limit {} is not valid", timeoutDelay));
        // SuppressCancellation lets a cancelled delay end normally instead of throwing. In the
        // race below, index 0 is the provider's answer and index 1 is this delay, whether it ran
        // out or was cancelled.
        const Task<bool> delay =
            (timeoutDelay == -1 ? WaitUntilCanceled(token) : Delay(timeoutDelay / 1000.0, TimeKind::Real, token))
                .SuppressCancellation();
        try {
            timedOut = co_await WhenAny(Task<>(source.GetTask()), Task<>(delay)) == 1;
        } catch (...) {
            // The provider's own failure, answered below.
        }
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        Log::Error(
            fmt::format("[Advertisements:PrepareAsync] Exception in PrepareAsync: {}. StackTrace: ", MessageOf(error)));
        // Has no effect when the provider has already answered from within Prepare, so that answer
        // stands; otherwise the last line passes the error on.
        source.TrySetException(error);
    }

    // Tested before timedOut, because cancelling also ends the delay and can set that flag. The
    // caller gets null, not a cancellation exception, even when the handler has cancelled the
    // source.
    if (token.IsCancellationRequested()) {
        Log::Info(fmt::format("[Advertisements:PrepareAsync] Cancellation requested  {}, provider: {} {}", type, name,
                              TimeSinceStartup()));
        co_return nullptr;
    }
    if (timedOut) {
        // A last look, since the provider may be ready even though the delay won the race.
        if (provider->IsReady()) co_return provider;
        Log::Info(fmt::format("[Advertisements:PrepareAsync] Prepare TIMEOUT after {} for {}, provider: {} {}",
                              timeoutDelay, type, name, TimeSinceStartup()));
        co_return nullptr;
    }
    // The source is settled by now, through the handler or the catch above, so this returns the
    // answer or rethrows the error without a further wait.
    co_return co_await source.GetTask();
}

}  // namespace Helvanta::Advertisements::AdvertisementsExtensions
