/*
 * Sends JSON queries and tracking calls through one gate, Exchange, which reports a bad address as
 * a missing connection. The two retrying senders share a scheme: attempts with doubling pauses
 * inside a window, then either an end, if the server had failed, or a cool-off and a new window.
 * Tracking calls also leave unreachable addresses in the handler's store, and a later answer
 * starts a routine that resends one of them. The store and the cancel flag belong to one handler,
 * while the offline flag, transport, reachability and timings are shared by all.
 */
#include "sdk/crosspromo/NetworkHandler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "platform/Device.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/SimpleGuid.h"

namespace Helvanta::CrossPromo {

namespace {

// The function is empty until SetReachability fills it, and empty means that the platform is
// asked. Being a local static, it is built on first use, whatever the order in which other globals
// are set up.
std::function<bool()>& Reachability() {
    static std::function<bool()> reachable;
    return reachable;
}

NetworkHandler::Transport& CurrentTransport() {
    static NetworkHandler::Transport transport;
    return transport;
}

// Replaces only the first "{0}" and leaves the other numbers for the log's own formatting. With
// the prefix "[Cached]", "{0} Sent at {1}" becomes "[Cached] Sent at {1}". The callers therefore
// pass "" as argument 0: it keeps {1} pointing at the first real value.
std::string Prefixed(const std::string& format, const std::string& prefix) {
    std::string text = format;
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, prefix);
    return text;
}

// Real time, to match the windows, which are measured with Time::RealTime.
Task<> Pause(double seconds) { return Delay(seconds, TimeKind::Real); }

}  // namespace

// A full store keeps what it has: with 15 addresses inside, a sixteenth is dropped without notice.
// Refusing duplicates lets a retry loop call this after every failed attempt and still leave one
// copy.
void CachedRequests::AddRequest(const std::string& url) {
    if (std::ranges::count(_requests, url) || Count() >= Capacity) return;
    _requests.push_back(url);
}

// Takes the address out before it is resent, so it is the sender's task to store it again if the
// network fails once more.
std::optional<std::string> CachedRequests::ConsumeRequest() {
    if (_requests.empty()) return std::nullopt;
    std::string url = std::move(_requests.back());
    _requests.pop_back();
    return url;
}

// Compares the whole address, call id included, so two calls to the same endpoint with different
// ids do not remove each other.
void CachedRequests::Drop(const std::string& url) { std::erase(_requests, url); }

bool NetworkHandler::IsNetworkNotReachable() {
    const std::function<bool()>& reachable = Reachability();
    // The test for an empty function comes first because calling an empty std::function throws.
    return !(reachable ? reachable() : Device::IsNetworkReachable());
}

void NetworkHandler::SetReachability(std::function<bool()> reachable) { Reachability() = std::move(reachable); }
void NetworkHandler::SetTransport(Transport transport) { CurrentTransport() = std::move(transport); }

// Returns the one shared object by reference, so a change made through it holds for all handlers,
// including calls that are already running and read a delay later.
NetworkHandler::Timing& NetworkHandler::Timings() {
    static Timing timing;
    return timing;
}

// A game without a service has no address to send to: that is a missing connection, as it is for a player.
Task<HttpResponse> NetworkHandler::Exchange(HttpRequest request) {
    // Overwrites whatever timeout the request came with, so the shared timing is the only place to
    // set it.
    request.timeoutSeconds = Timings().requestTimeout;
    HttpResponse unsent{.failure = HttpResponse::Failure::Network, .error = "There is no address to send to."};
    // Checked before the transport is chosen, so a replacement transport never sees an address
    // without a scheme either. The failure comes back as a finished task, and callers handle it
    // like a lost connection.
    if (!request.url.starts_with("https://") && !request.url.starts_with("http://"))
        return Task<HttpResponse>::FromResult(std::move(unsent));
    if (const Transport& transport = CurrentTransport()) return transport(std::move(request));
    try {
        // Catches what Send throws before it hands back its task. A failure inside the task shows
        // up later, where the task is awaited.
        return Http::Send(std::move(request));
    } catch (const std::invalid_argument& error) {
        unsent.error = error.what();
        return Task<HttpResponse>::FromResult(std::move(unsent));
    }
}

// Keeps scheme, host and port and drops the old path, query and fragment. "h:1/v1?x=2" with the
// route "ads" gives "h:1/ads"; the missing slash is added, and a route that has one is not given a
// second.
std::string NetworkHandler::ReplacePath(const std::string& serverUrl, const std::string& apiRoute) {
    const std::size_t scheme = serverUrl.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    // The search starts behind "://", or the slashes of the scheme would be taken for the start of
    // the path. Without a path the result is npos, and substr then keeps the whole text.
    const std::size_t pathStart = serverUrl.find_first_of("/?#", hostStart);
    const std::string origin = serverUrl.substr(0, pathStart);
    return origin + (apiRoute.starts_with('/') ? "" : "/") + apiRoute;
}

// Adding the id is idempotent: an address that has one comes back unchanged, which lets stored
// addresses pass through SendGetAsync again under the same id.
std::string NetworkHandler::WithCallId(std::string url) {
    const std::size_t query = url.find('?');
    if (query != std::string::npos) {
        for (std::size_t at = url.find(CallParameter, query); at != std::string::npos;
             at = url.find(CallParameter, at + 1))
            if ((url[at - 1] == '?' || url[at - 1] == '&') && at + CallParameter.size() < url.size() &&
                url[at + CallParameter.size()] == '=')
                return url;
    }
    url += query == std::string::npos ? '?' : '&';
    return url.append(CallParameter).append("=").append(Utility::SimpleGuid::NewGuid(CallIdLength));
}

// Returns true for a status up to 399 and false for a refusal, a lasting server failure or a
// cancel. Without any answer it keeps trying, window after window.
Task<bool> NetworkHandler::SendGetAsync(std::string url, std::string logPrefix) {
    const Timing& timing = Timings();
    // Every resend of this call, from here or from the store of unsent ones, carries its one id: the service counts
    // an impression whose answer was lost (a timeout under load, a kill between counting and answering) once.
    url = WithCallId(std::move(url));
    double window = timing.window;
    for (;;) {
        // The cancel flag is read here, once per window, before its first attempt.
        if (_stopDownload) co_return false;
        const double start = Time::RealTime();
        double delay = timing.firstDelay;
        int attempts = 0;
        bool serverError = false;
        // With the default timing and attempts that fail at once, tries start at 0, 0.5, 1.5, 3.5,
        // 7.5 and 15.5 seconds; the next would fall at 31.5, past the 30-second window, so there
        // are six.
        while (Time::RealTime() - start < window) {
            // After a server error the limit becomes 1800 seconds. If the first attempt gets a 500
            // and all fail at once, the twelfth starts at 1023.5 seconds and is the last, as the
            // next would fall at 2047.5.
            if (serverError) window = timing.serverErrorWindow;
            ++attempts;
            const HttpResponse response = co_await Exchange({.url = url});
            if (response.failure == HttpResponse::Failure::None) {
                // Any answer, even a 500, proves that the connection works.
                _offline = false;
                const bool delivered = response.status <= 399;
                // Every copy of an address that went through is forgotten before any stored one is sent again, so
                // that one call is counted once.
                if (delivered) _cachedRequests.Drop(url);
                // An answer is the sign that stored addresses may get through. The flag keeps the
                // routine's own call to this method from starting another routine inside it.
                if (!_consuming) CachedRequestsConsumerRoutine().Forget();
                if (delivered) co_return true;
                // A 4xx status is final, since the same request would be refused again; only 5xx
                // goes on to a retry.
                if (response.status < 500) co_return false;
                serverError = true;
            } else if (response.failure == HttpResponse::Failure::Timeout) {
                _offline = true;
                // Stored at once, while this call goes on retrying; a later success drops the copy
                // again.
                _cachedRequests.AddRequest(url);
                Log::Warning(Prefixed("{0} The request has timed out.", logPrefix));
            } else {
                _offline = true;
                _cachedRequests.AddRequest(url);
                Log::Info("No connection to the server.");
            }
            co_await Pause(delay);
            delay *= 2;
        }
        // One server error in the window is enough to end the call here, even if later attempts
        // got no answer. Windows with network failures alone go on to the cool-off.
        if (serverError) {
            Log::ErrorFormat(Prefixed("{0} Could not retrieve data from the server after {1} attempts. No further "
                                      "attempts will be made.",
                                      logPrefix),
                             "", attempts);
            co_return false;
        }
        Log::InfoFormat(Prefixed("{0} Could not retrieve data from the server after {1} attempts. Waiting {2} seconds "
                                 "to try again.",
                                 logPrefix),
                        "", attempts, timing.coolOff);
        co_await Pause(timing.coolOff);
    }
}

// Resends one address per run; an empty store ends it before the flag is set. The result is not
// read: SendGetAsync stores the address again if the network fails, while an address refused with
// a 4xx status is gone.
Task<> NetworkHandler::CachedRequestsConsumerRoutine() {
    const std::optional<std::string> url = _cachedRequests.ConsumeRequest();
    if (!url) co_return;
    _consuming = true;
    co_await SendGetAsync(*url, "[Cached]");
    // The flag stays set during this pause, so answers that arrive in the meantime do not start
    // the next resend right away.
    co_await Pause(Timings().consumerPause);
    _consuming = false;
}

// Unlike a tracking call, a query is not stored for later: when this returns none, the payload is
// given up. The retry scheme is that of SendGetAsync.
Task<std::optional<std::string>> NetworkHandler::SendJsonPostAsync(std::string serverUrl, std::string apiRoute,
                                                                   std::string payload, std::string logPrefix,
                                                                   bool returnEarly) {
    const Timing& timing = Timings();
    const std::string requestUrl = ReplacePath(serverUrl, apiRoute);
    // Captures by reference, which holds across the awaits because logPrefix is a parameter kept
    // in the coroutine's frame.
    const auto format = [&](const char* text) { return Prefixed(text, logPrefix); };
    Log::InfoFormat(format("{0} Sent at {1}, payload -> {2}."), "", serverUrl, payload);
    double window = timing.window;
    for (;;) {
        if (_stopDownload) {
            Log::Info(format("{0} The request has been cancelled."));
            co_return std::nullopt;
        }
        const double start = Time::RealTime();
        double delay = timing.firstDelay;
        int attempts = 0;
        bool serverError = false;
        while (Time::RealTime() - start < window) {
            if (serverError) window = timing.serverErrorWindow;
            ++attempts;
            if (attempts > 1)
                Log::InfoFormat(format("{0} Querying {1} on retry attempt {2}."), "", requestUrl, attempts);
            const HttpResponse response = co_await Exchange({.url = requestUrl,
                                                             .method = "POST",
                                                             .headers = {{"Content-Type", "application/json"}},
                                                             .body = payload});
            if (response.failure == HttpResponse::Failure::None) {
                _offline = false;
                // The service has refused this payload, so sending it again would not help.
                if (response.status >= 400 && response.status <= 499) {
                    Log::ErrorFormat(format("{0} Request failed with status code {1}. No retry attempts will be made. "
                                            "Request sent:{2}. Response received:{3}"),
                                     "", response.status, payload, response.body);
                    co_return std::nullopt;
                }
                if (response.status >= 500) {
                    Log::ErrorFormat(format("{0} Request failed with status code {1}. This failure is eligible for "
                                            "retry attempts. Request sent:{2}. Response received:{3}. Waiting {4} "
                                            "seconds to retry."),
                                     "", response.status, payload, response.body, delay);
                    serverError = true;
                } else if (response.status >= 200 && response.status <= 299) {
                    // Success without content ends the call with none, so a caller cannot tell it
                    // from a failure by the result alone.
                    if (response.status == 204) {
                        Log::Info(format("{0} Queue request was successful, but no content has been received."));
                        co_return std::nullopt;
                    }
                    Log::InfoFormat(format("{0} JSON RESPONSE {1}"), "", response.body);
                    co_return response.body;
                } else {
                    // What is left, such as a 302, is retried but does not set serverError, so the
                    // window stays short and a cool-off follows it.
                    Log::WarningFormat(format("{0} Could not fetch data from server on attempt {1}. Http return code: "
                                              "{2}. Waiting {3} seconds to retry."),
                                       "", attempts, response.status, delay);
                }
            } else {
                _offline = true;
                Log::Info(format(response.failure == HttpResponse::Failure::Timeout
                                     ? "{0} The request has timed out."
                                     : "{0} No connection to the server."));
                // Applies only when no answer came. With returnEarly set, a 5xx status is still
                // retried.
                if (returnEarly) co_return std::nullopt;
            }
            co_await Pause(delay);
            delay *= 2;
        }
        if (serverError) {
            Log::ErrorFormat(format("{0} Could not retrieve data from the server after {1} attempts. No further "
                                    "attempts will be made."),
                             "", attempts);
            co_return std::nullopt;
        }
        Log::InfoFormat(format("{0} Could not retrieve data from the server after {1} attempts. Waiting {2} seconds "
                               "to try again."),
                        "", attempts, timing.coolOff);
        co_await Pause(timing.coolOff);
    }
}

// A single attempt that neither reads the cancel flag nor changes the offline flag.
Task<std::optional<std::string>> NetworkHandler::SendJsonPostAsyncNoRetries(std::string serverUrl, std::string apiRoute,
                                                                            std::string payload,
                                                                            std::string logPrefix) {
    const auto format = [&](const char* text) { return Prefixed(text, logPrefix); };
    const HttpResponse response = co_await Exchange({.url = ReplacePath(serverUrl, apiRoute),
                                                     .method = "POST",
                                                     .headers = {{"Content-Type", "application/json"}},
                                                     .body = payload});
    if (response.failure == HttpResponse::Failure::Timeout) {
        Log::Warning(format("{0} The request has timed out."));
        co_return std::nullopt;
    }
    if (response.failure != HttpResponse::Failure::None) {
        Log::Info(format("{0} No connection to the server."));
        co_return std::nullopt;
    }
    // A 204 has no branch of its own here, so it gives its body, which is empty, and not none.
    if (response.status >= 200 && response.status <= 299) co_return response.body;
    // Tested from the top down: 503 is a server error, 404 a request error, and 302 falls through
    // to unknown.
    const char* kind = response.status >= 500   ? "{0} Request failed due to server error {1} Status code {2}"
                       : response.status >= 400 ? "{0} Request failed due to request error {1} Status code {2}"
                                                : "{0} Request failed due to unknown error {1} Status code {2}";
    // A server failure is logged as a warning, while refusals and unexpected codes are logged as
    // errors.
    if (response.status >= 500)
        Log::WarningFormat(format(kind), "", response.body, response.status);
    else
        Log::ErrorFormat(format(kind), "", response.body, response.status);
    co_return std::nullopt;
}

}  // namespace Helvanta::CrossPromo
