#pragma once

#include <optional>

#include "engine/core/Object.h"
#include "engine/core/async/Task.h"
#include "engine/net/Http.h"
#include "sdk/core/json/PropertyTree.h"

namespace Helvanta::CrossPromo {

// The tracking addresses that a handler could not reach, for a later resend; room for 15.
class CachedRequests {
public:
    static constexpr int Capacity = 15;

    int Size() const { return Capacity; }
    int Count() const { return static_cast<int>(_requests.size()); }
    // Keeps one copy of each address.
    void AddRequest(const std::string& url);
    // The most recent one, or none.
    std::optional<std::string> ConsumeRequest();
    // Forgets every copy of an address that has since gone through.
    void Drop(const std::string& url);

private:
    std::vector<std::string> _requests;
};

// Sends the cross-promotion's requests: JSON queries to the maker's service, and tracking calls. Both retry with
// back-off inside a window (30 s, 1800 s once the server has failed), and cool off 30 s between windows. A handler
// is made per request; the offline flag is shared by all.
class NetworkHandler : public Object {
public:
    // How a request goes over the wire; the engine's HTTP by default. Tests may slow its clock.
    using Transport = std::function<Task<HttpResponse>(HttpRequest request)>;

    struct Timing {
        double firstDelay = 0.5;
        double window = 30;
        double serverErrorWindow = 1800;
        double coolOff = 30;
        double consumerPause = 0.5;
        double requestTimeout = 10;
    };

    ~NetworkHandler() override { EndLife(); }

    // The platform reports no connection at all.
    static bool IsNetworkNotReachable();
    // For a device without a network; null puts the platform's answer back.
    static void SetReachability(std::function<bool()> reachable);
    static bool Offline() { return _offline; }
    static void SetOffline(bool offline) { _offline = offline; }
    static void SetTransport(Transport transport);
    static Timing& Timings();

    void CancelRequests() { _stopDownload = true; }

    // The reply's body, or none when it failed, was refused or had no content.
    Task<std::optional<std::string>> SendJsonPostAsync(std::string serverUrl, std::string apiRoute, std::string payload,
                                                       std::string logPrefix, bool returnEarly = false);
    Task<std::optional<std::string>> SendJsonPostAsyncNoRetries(std::string serverUrl, std::string apiRoute,
                                                                std::string payload, std::string logPrefix);
    // A tracking call: each is sent with an id of its own (see WithCallId), the same on every resend of it.
    Task<bool> SendGetAsync(std::string url, std::string logPrefix);

    // The tracking parameter that names one call to the service, so that a resend of a call it counted is not
    // counted again. An address that names its call already is kept as it is.
    static constexpr std::string_view CallParameter = "call";
    static constexpr int CallIdLength = 22;
    static std::string WithCallId(std::string url);

    // Sends the most recent stored address once more; each success of this handler starts it again.
    Task<> CachedRequestsConsumerRoutine();
    const CachedRequests& Cached() const { return _cachedRequests; }

    // The server's address with its path replaced by the route.
    static std::string ReplacePath(const std::string& serverUrl, const std::string& apiRoute);

private:
    static Task<HttpResponse> Exchange(HttpRequest request);

    static inline bool _offline = false;
    bool _stopDownload = false;
    bool _consuming = false;
    CachedRequests _cachedRequests;
};

}  // namespace Helvanta::CrossPromo
