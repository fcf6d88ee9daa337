#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "server/http/Certificate.h"
#include "server/http/Routes.h"

class ServiceSettings;

// The service's HTTPS front. A few threads wait on every connection at once, each connection costing memory alone;
// the routes run on a pool of workers of their own, so that a slow database never holds up a connection's reading or
// writing. It reads each request within bounds, hands it to the route that answers it, and logs one line for it. It
// speaks TLS alone; a plain HTTP client gets its connection closed.
class HttpsListener {
public:
    struct Limits {
        // Of a body as sent and as unpacked: past it the answer is 413 and the connection closes. Each route has a
        // bound of its own (`RouteOptions`) beneath this one, and what `bodies` gives for its group replaces it.
        std::size_t bodyBytes = 8'000'000;
        std::map<std::string, std::size_t, std::less<>> bodies;
        // Of a request's line and headers together: past it, 431.
        std::size_t headBytes = 16 * 1024;
        // From a connection's start to the end of its TLS handshake.
        std::chrono::seconds handshakeTime{10};
        // From the first byte of a request (or, for the first on a connection, its handshake's end) to its last
        // header; a body then has as long again, and one second more for each `bodyBytesPerSecond` it holds.
        std::chrono::seconds requestTime{10};
        std::size_t bodyBytesPerSecond = 1024;
        // How long a connection may idle after an answer before it is closed. A phone keeps its connection between
        // calls that come a minute or so apart, and a new one would cost it a TLS handshake each time.
        std::chrono::seconds keepAlive{120};
        // For a request that has begun, and for an answer, between any two of its bytes; an answer that the socket
        // did not take at once has as long to leave whole, and one second more for each `answerBytesPerSecond` left.
        std::chrono::seconds ioTimeout{5};
        std::size_t answerBytesPerSecond = 4096;
        // Connections open at once, in all and from one address. Past either a newcomer is closed at once; the
        // total is lowered to what the process may open.
        std::size_t connections = 16'000;
        std::size_t connectionsPerAddress = 500;
        // Bytes of bodies held at once while they are read and answered, in all and from one address: past either a
        // request is answered 503 from its head (or as its chunks pass it) and the rest of its body is not kept.
        std::size_t bodyBytesInFlight = 256 << 20;
        std::size_t bodyBytesInFlightPerAddress = 32 << 20;
        // Of the answers that wait for their clients to take them, in all and on the connections of one address: a
        // connection whose answer would go past either is closed, so that clients who ask for big answers and read
        // none of them cannot make the service hold more.
        std::size_t waitingAnswerBytes = 128 << 20;
        std::size_t waitingAnswerBytesPerAddress = 32 << 20;
        // Threads that read and write the connections (0: one per core that this process may run on), workers that
        // answer the routes that only read (0: one per core), and those that answer the routes that write (0: 128,
        // most of them waiting for a commit that they share: SQLite flushes the writes of every waiting one at once).
        int ioThreads = 0;
        int workers = 0;
        int writers = 0;

        // The bound of a route's body.
        std::size_t BodyBytes(const RouteOptions& route) const;

        // The operator's own bounds: the object "listener" of the service's settings, key by key (see the service's
        // page), over these.
        Limits WithSettings(const ServiceSettings& settings) const;
    };

    HttpsListener(const Certificate& certificate, const Routes& routes, Limits limits);
    HttpsListener(const HttpsListener&) = delete;
    // Stops first.
    ~HttpsListener();

    // Binds the address (port 0: a free one) and gives the port. Connections wait in line until Serve. Throws when it
    // cannot bind.
    int Bind(const std::string& host, int port);
    // Runs `prepare` on a thread of its own and then answers until Stop. When `prepare` throws, the error is logged,
    // the future holds it, and every request is answered with 503.
    std::future<void> Serve(std::function<void()> prepare);
    // Presents this certificate from the next handshake on; connections made before keep theirs. Throws, and goes on
    // presenting the one before, when it cannot be used. From any thread.
    void Present(const Certificate& certificate);
    // Waits for the requests in hand to be answered, and closes every connection.
    void Stop();

private:
    struct State;
    std::unique_ptr<State> _state;
};
