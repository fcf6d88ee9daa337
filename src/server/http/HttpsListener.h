#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "server/http/Certificate.h"
#include "server/http/Routes.h"

// The service's HTTPS front: it reads each request within bounds, hands it to the route that answers it, and logs one
// line for it. It speaks TLS alone; a plain HTTP client gets its connection closed.
class HttpsListener {
public:
    struct Limits {
        // Of the body as sent and as unpacked.
        std::size_t bodyBytes = std::size_t{1} << 20;
        // For each read or write on a connection.
        std::chrono::seconds ioTimeout{5};
        // From a connection's start, or from the last answer on it, to the next request read whole. A client slower
        // than that is cut off.
        std::chrono::seconds requestTime{10};
        // Each serves one connection at a time, kept open between requests for a while.
        int threads = 64;
        // How long a connection may idle after an answer before it is closed. A thread waits on it meanwhile, so a
        // long wait would let a crowd of idle phones, each of which asks once a minute, hold every thread.
        std::chrono::seconds keepAlive{1};
    };

    HttpsListener(const Certificate& certificate, const Routes& routes, Limits limits);
    HttpsListener(const HttpsListener&) = delete;
    // Stops first.
    ~HttpsListener();

    // Binds the address (port 0: a free one) and gives the port. Connections wait in line until Serve. Throws when it
    // cannot bind.
    int Bind(const std::string& host, int port);
    // On a thread of its own, runs `prepare` and then answers until Stop. When `prepare` throws, the error is logged,
    // the future holds it, and every request is answered with 503.
    std::future<void> Serve(std::function<void()> prepare);
    // Waits for the requests in hand to be answered.
    void Stop();

private:
    struct State;
    std::unique_ptr<State> _state;
};
