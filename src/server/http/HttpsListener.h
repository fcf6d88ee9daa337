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
        // Connections served at once, each on a thread of its own, made as they are first needed.
        int threads = 4096;
        // How long a connection may idle after an answer before it is closed. A phone keeps its connection between
        // calls that come a minute or so apart, and a new one would cost it a TLS handshake each time. When every
        // thread is taken, the connection answered longest ago is closed to make room for each new one (or the first
        // to be answered, when none idles yet), so idle phones never keep an active one waiting.
        std::chrono::seconds keepAlive{120};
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
