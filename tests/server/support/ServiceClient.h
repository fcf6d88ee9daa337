#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct ssl_ctx_st;
struct ssl_st;

// A client of the service over HTTPS that trusts only the service's certificate, as the game does.
class ServiceClient {
public:
    struct Answer {
        // 0 when the connection failed or was closed before an answer.
        int status = 0;
        std::string body;
        std::string contentType;
    };

    ServiceClient(int port, const std::filesystem::path& certificate);
    ~ServiceClient();

    Answer Get(const std::string& path);
    Answer Post(const std::string& path, const std::string& body,
                const std::string& contentType = "application/x-www-form-urlencoded",
                const std::map<std::string, std::string>& headers = {});

private:
    struct State;
    std::unique_ptr<State> _state;
};

// Bytes to the service's port as they are, over TLS or plain TCP, for what no well-behaved client sends.
namespace RawConnection {

struct Sending {
    bool tls = true;
    // Sent in parts of this size with a pause after each; 0 sends all at once.
    std::size_t partSize = 0;
    std::chrono::milliseconds pause{};
    // How long the client lets the answer wait before it reads any of it, as a phone on a slow network keeps it
    // waiting.
    std::chrono::milliseconds readAfter{};
    // The most it reads a second, as a phone on a slow network does; 0 for as fast as it comes.
    std::size_t readBytesPerSecond = 0;
};
struct Received {
    std::string bytes;
    // Whether the service closed the connection (rather than falling silent for two seconds).
    bool closed = false;
};

Received Exchange(int port, const std::string& bytes, Sending sending = {});

// One TLS connection kept open across exchanges, as a phone keeps it between its calls.
class Kept {
public:
    // From that loopback address.
    explicit Kept(int port, const char* from = "127.0.0.1");
    Kept(const Kept&) = delete;
    ~Kept();
    // Sends the bytes and reads until an answer is whole (by its Content-Length), the service closes the connection
    // or it falls silent for two seconds.
    Received Exchange(const std::string& bytes, Sending sending = {});

private:
    int _socket = -1;
    ssl_ctx_st* _context = nullptr;
    ssl_st* _ssl = nullptr;
};

}  // namespace RawConnection
