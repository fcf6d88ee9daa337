#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "server/ServiceClock.h"

// Answers SNTP requests over UDP from the service's clock (RFC 4330): a server reply of stratum 1 with the request's
// transmit time as its originate time and our receive and transmit times.
class SntpResponder {
public:
    // Binds at once (port 0: a free one); throws when it cannot.
    SntpResponder(const ServiceClock& clock, const std::string& host, int port);
    SntpResponder(const SntpResponder&) = delete;
    ~SntpResponder();

    int Port() const { return _port; }

    // The reply to one datagram, or nothing for one that is no client request.
    static std::string Answer(std::string_view request, ServiceClock::Time received, ServiceClock::Time sent);

private:
    void Serve();

    const ServiceClock& _clock;
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};
