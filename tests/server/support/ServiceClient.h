#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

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
};
struct Received {
    std::string bytes;
    // Whether the service closed the connection (rather than falling silent for two seconds).
    bool closed = false;
};

Received Exchange(int port, const std::string& bytes, Sending sending = {});

}  // namespace RawConnection
