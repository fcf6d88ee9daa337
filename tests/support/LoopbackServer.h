#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

// A real HTTP server on this machine, for as long as the object lives. A secure one speaks HTTPS with a certificate
// for 127.0.0.1 that it makes for itself, and that no one trusts unless told to.
class LoopbackServer {
public:
    enum class Scheme { Plain, Secure };

    struct Reply {
        int status = 200;
        std::string body;
        // The wait before the answer, and before each byte of its body after the first.
        std::chrono::milliseconds delay{};
        std::chrono::milliseconds delayPerByte{};
        // The connection is closed after this many bytes of the body.
        std::optional<std::size_t> cutAfter;
        std::string contentType = "text/plain";
        // Such as a redirect's Location.
        std::map<std::string, std::string> headers;
    };
    struct Received {
        std::string method;
        // The path with its query.
        std::string target;
        std::map<std::string, std::string> headers;
        std::string body;
    };

    explicit LoopbackServer(Scheme scheme = Scheme::Plain);
    ~LoopbackServer();

    std::string Url(const std::string& path = {}) const;
    // The PEM file of a secure server's certificate.
    std::filesystem::path Certificate() const;
    // Any other path is a 404. Every answer has the header "X-Path".
    void Serve(const std::string& path, Reply reply);
    Received LastRequest() const;
    // How many requests have reached the server so far.
    int RequestCount() const;
    // The most requests that were waiting out their replies' delays at one moment.
    int MostWaitingAtOnce() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

// Runs frames until the condition holds, giving the network real time to answer. False after ten seconds of that.
bool RunUntilAnswered(const std::function<bool()>& condition);
