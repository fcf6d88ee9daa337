/*
 * Brings links into the game, either from its own launch arguments or from a later launch through
 * a Unix socket in the data folder. The later process calls HandToRunningGame, which connects and
 * sends the text. In the running game, Listen starts a Listener whose thread reads one link per
 * connection and posts it to the engine, where Received is raised. IsLink filters at both ends.
 */
#include "platform/AppLinks.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* SocketName = "links.socket";
// A link is a short text; anything longer is no link of ours.
constexpr std::size_t LongestLink = 2048;

std::optional<sockaddr_un> AddressIn(const fs::path& dataFolder) {
    const std::string path = (dataFolder / SocketName).string();
    sockaddr_un address{.sun_family = AF_UNIX};
    // The path must be shorter than sun_path, so that the zeroed rest of the array still ends it.
    if (dataFolder.empty() || path.size() >= sizeof address.sun_path) return std::nullopt;
    path.copy(address.sun_path, path.size());
    return address;
}

bool IsLink(std::string_view text) {
    return text.starts_with(AppLinks::Scheme) && text.size() <= LongestLink &&
           std::ranges::none_of(text, [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// The socket is the player's alone: it lives in the data folder and is made readable by its owner only.
class Listener {
public:
    explicit Listener(const sockaddr_un& address) : _path(address.sun_path) {
        // A socket file left by an earlier run would make bind fail, so it is unlinked first.
        _socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::unlink(_path.c_str());
        // The mask applies to the whole process, so it is put back right after bind has created
        // the file.
        const mode_t previous = ::umask(0077);
        const bool bound = ::bind(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::umask(previous);
        if (!bound || ::listen(_socket, 4) != 0) {
            EngineLog::Warning("Links from later launches cannot reach this game");
            ::close(std::exchange(_socket, -1));
            // No thread is started and the socket stays -1, which the destructor checks for.
            return;
        }
        _thread = std::thread([this] { Serve(); });
    }
    ~Listener() {
        // The order matters: the flag is set before shutdown wakes the blocked accept, so the
        // thread sees it and returns. The socket is closed only after the join, while nobody uses
        // it any more.
        _stopping = true;
        if (_socket >= 0) ::shutdown(_socket, SHUT_RDWR);
        if (_thread.joinable()) _thread.join();
        if (_socket >= 0) ::close(_socket);
        ::unlink(_path.c_str());
    }

private:
    void Serve() {
        while (!_stopping) {
            const int client = ::accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                if (_stopping) return;
                continue;
            }
            // A client that connects and stays silent would otherwise hold up this single thread,
            // and with it the destructor's join.
            const timeval limit{.tv_sec = 1};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            std::string text;
            char buffer[512];
            // Reading ends when the client closes, fails or times out, or once the text passes the
            // limit; IsLink then refuses a text that is too long.
            for (ssize_t read; text.size() <= LongestLink && (read = ::recv(client, buffer, sizeof buffer, 0)) > 0;)
                text.append(buffer, static_cast<std::size_t>(read));
            ::close(client);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            if (!IsLink(text)) continue;
            // This runs on the listener's thread, so the event is raised through the engine's
            // queue and not from here.
            Engine::Post([text] { AppLinks::Received()(text); });
        }
    }

    std::string _path;
    int _socket = -1;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

struct State {
    Event<std::string> received;
    // Declared after the event, so it is destroyed first and its thread has ended before the event
    // goes.
    std::unique_ptr<Listener> listener;
};

}  // namespace

std::optional<std::string> AppLinks::LaunchLink() {
    for (const std::string& argument : Engine::Options().arguments)
        if (IsLink(argument)) return argument;
    return std::nullopt;
}

bool AppLinks::HandToRunningGame(const fs::path& dataFolder, const std::string& link) {
    const std::optional<sockaddr_un> address = AddressIn(dataFolder);
    if (!address || !IsLink(link)) return false;
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // MSG_NOSIGNAL turns a closed connection into an error instead of a SIGPIPE. A partial send
    // counts as failure, and success only means that the bytes were sent, not that the link was
    // accepted.
    const bool handed = ::connect(sock, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0 &&
                        ::send(sock, link.data(), link.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(link.size());
    ::close(sock);
    return handed;
}

void AppLinks::Listen() {
    State& state = Engine::Get<State>();
    // A listener that failed to bind also stays here, so a repeated call does not try again.
    if (state.listener) return;
    if (const std::optional<sockaddr_un> address = AddressIn(Engine::Options().dataFolder))
        state.listener = std::make_unique<Listener>(*address);
}

Event<std::string>& AppLinks::Received() { return Engine::Get<State>().received; }
