/*
 * Gets the time from a server and keeps it running from the moment it arrived. Startup, a return
 * from the background and manual calls all lead to Request, which loops over Attempt until Accept
 * stores a date or GiveUp reports failure. _isPending spans that whole loop and keeps a second one
 * from starting beside it. Accept also creates a span source, whose elapsed seconds are added to
 * the stored date to give the current time.
 */
#include "sdk/time/ServerDateTimeService.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/Type.h"
#include "engine/net/ServiceAddress.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/time/ServerDateTimeConfigNode.h"
#include "sdk/time/SpanSource.h"
#include "sdk/time/TimeRequest.h"

namespace Helvanta::ServerTime {

using Utility::ReflectionUtility::CreateInstance;

namespace {

// One server in the list that names the service is enough, even when NTP is switched off.
bool NamesService(const ServerDateTimeConfigNode& config) {
    return ServiceAddress::NamesService(config.httpsRequestURL) ||
           std::ranges::any_of(config.ntpServers, &ServiceAddress::NamesService);
}

// The failure callback runs before the refused call returns; no event is raised.
void Refuse(std::string_view warning, const std::function<void()>& failure) {
    Log::WarningFormat(warning, LogPrefix);
    if (failure) failure();
}

}  // namespace

DESCRIBE(ServerDateTimeService) {}

void ServerDateTimeService::OnInitialize() {
    // A service started again asks anew; a request still under way from before goes on, and answers this start too.
    _wasReceived = false;
    _received = DateTime::MinValue();
    _configNode = Core::Config().GetConfigNode<ServerDateTimeConfigNode>();
    // Copied here, so a later change of this setting takes effect at the next start. The other
    // settings are read from the node when they are needed.
    _useNtp = _configNode->useNtpServerDateTimeRequest;
    if (_configNode->updateOnBackFromBackground) {
        _pauseSubscription = Core::UpdateHost()->ApplicationPause.Subscribe([this](bool paused) {
            // The pending check comes first to avoid a refusal and its warning on each return to
            // the game.
            if (!paused && !_isPending) RefreshDateTimeFromServer();
        });
    }
    if (_isPending) return Refuse("{0} Another request is already pending.", {});
    Request({_configNode->startupRetryInterval, _configNode->startupRetryAttempts}).Forget();
}

// There is no span source until the first date is accepted.
double ServerDateTimeService::SecondsSinceTimeReceived() const {
    return _spanSource ? _spanSource->SecondsSinceReceived() : 0;
}

void ServerDateTimeService::ResendDateTimeSetRequest(Callback success, Callback failure) {
    if (_isPending) return Refuse("{0} Another request for is already pending", failure);
    if (_wasReceived)
        return Refuse("{0} The time was already received. Use `RefreshDateTimeFromServer` to force refresh", failure);
    RefreshDateTimeFromServer(std::move(success), std::move(failure));
}

void ServerDateTimeService::RefreshDateTimeFromServer(Callback success, Callback failure) {
    if (_isPending) return Refuse("{0} Another request is already pending.", failure);
    Request({_configNode->manualRetryInterval, _configNode->manualRequestRetryAttempts, std::move(success),
             std::move(failure)})
        .Forget();
}

// Takes its configuration by value, because the coroutine counts the attempts down in its own copy
// and outlives the call.
Task<> ServerDateTimeService::Request(RequestConfiguration request) {
    _isPending = true;
    // A game that runs offline has no service to ask; the device's clock stands in for it.
    const bool offline = Engine::Get<ServiceAddress>().Offline() && NamesService(*_configNode);
    // NTP gets the first pass at most, since the loop step clears the flag for good.
    for (bool ntp = _useNtp && !offline;; ntp = false) {
        _currentRequestProcessorIsNtp = ntp;
        const std::string processor = ntp       ? _configNode->ntpRequestProcessor
                                      : offline ? SystemClockTimeRequest::StaticType().FullName()
                                                : _configNode->httpsRequestProcessor;
        if (const auto date = co_await Attempt(processor)) co_return Accept(*date, request.successCallback);

        // A failed NTP attempt uses up no retry. With 2 retries, the other source is asked three
        // times: 2 goes to 1, 1 to 0, and the third failure gives up. Unlimited is -1, so it skips
        // the countdown and matches neither exit.
        if (ntp) {
            NtpFailed();
        } else if (request.retryAttemptsLeft > 0) {
            --request.retryAttemptsLeft;
        } else if (request.retryAttemptsLeft != ServerDateTimeConfigNode::Unlimited) {
            co_return GiveUp(request.failureCallback);
        }
        // Even an interval of 0 waits a frame: endless attempts that fail at once must not hang the game.
        _isWaitingToResend = true;
        co_await Delay(request.retryInterval, TimeKind::Real);
        _isWaitingToResend = false;
    }
}

// Every kind of failure comes back as an empty result: an unknown type, a refused Send, an
// unsuccessful answer or an exception. Request can therefore treat them all as one failed attempt.
Task<std::optional<DateTime>> ServerDateTimeService::Attempt(std::string processor) {
    try {
        const std::shared_ptr<ITimeRequest> request = CreateInstance<ITimeRequest>(processor);
        if (!request) Log::ErrorFormat("{0} Could not create request of type '{1}'.", LogPrefix, processor);
        // A request that was not sent may never complete, so it must not reach the wait below.
        if (!request || !request->Send()) co_return std::nullopt;

        // Polled, not resumed by its event: the request is destroyed right after, and must not be in a call then.
        co_await WaitUntil([&request] { return request->IsCompleted(); });
        if (request->Success()) co_return request->ReceivedDate();
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} {1} caught {2} with a message: '{3}'.", LogPrefix, TypeName(), NameOfType(typeid(error)),
                         error.what());
    }
    co_return std::nullopt;
}

void ServerDateTimeService::Accept(DateTime date, const Callback& success) {
    // The state is settled before any callback or event runs, so a handler sees the new time and
    // may start another request.
    _received = date;
    _wasReceived = true;
    _isPending = false;
    // Made anew for each date, because a span source counts from its construction. A date of
    // 12:00:00 reads 12:01:30 after 90 seconds; an older source would add the time since the
    // previous date as well.
    _spanSource = CreateInstance<ISpanSource>(_configNode->spanSource);
    if (!_spanSource) {
        Log::ErrorFormat("{0} Could not create span source of type '{1}'.", LogPrefix, _configNode->spanSource);
        _spanSource = std::make_shared<EngineTimeSpanSource>();
    }

    if (_currentRequestProcessorIsNtp) NtpSucceeded();
    if (success) Guarded(*this, success);
    ReceivedSuccessfully();
}

void ServerDateTimeService::GiveUp(const Callback& failure) {
    // Cleared before the callback, so that it can ask again without being refused. A date from an
    // earlier request stays in place.
    _isPending = false;
    Log::InfoFormat("{0} Server Date Time request failed.", LogPrefix);
    if (failure) Guarded(*this, failure);
    FailedToReceive();
}

}  // namespace Helvanta::ServerTime
