#include "support/LoopbackServer.h"

#include <httplib.h>

#include <condition_variable>

#include "engine/core/Engine.h"

using namespace std::chrono_literals;

struct LoopbackServer::State {
    // False if the server is stopped meanwhile.
    bool Wait(std::chrono::milliseconds time) {
        std::unique_lock lock(mutex);
        return !stopped.wait_for(lock, time, [this] { return stopping; });
    }

    Reply Accept(const httplib::Request& request) {
        const std::lock_guard lock(mutex);
        last = {request.method, request.target, {request.headers.begin(), request.headers.end()}, request.body};
        return replies.contains(request.path) ? replies[request.path] : Reply{404, "Not here"};
    }

    void Answer(const httplib::Request& request, httplib::Response& response) {
        const Reply reply = Accept(request);
        Wait(reply.delay);
        response.status = reply.status;
        response.set_header("X-Path", request.path);
        if (reply.delayPerByte == 0ms) return response.set_content(reply.body, "text/plain");

        response.set_content_provider(
            reply.body.size(), "text/plain", [this, reply](std::size_t at, std::size_t, httplib::DataSink& sink) {
                return (at == 0 || Wait(reply.delayPerByte)) && sink.write(&reply.body[at], 1);
            });
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<std::string, Reply> replies;
    Received last;
};

LoopbackServer::LoopbackServer() : _state(std::make_unique<State>()) {
    State& state = *_state;
    const httplib::Server::Handler answer = [&state](const auto& request, auto& response) {
        state.Answer(request, response);
    };
    state.server.Get(".*", answer).Post(".*", answer);
    state.port = state.server.bind_to_any_port("127.0.0.1");
    if (state.port < 0) throw std::runtime_error("No loopback port is free");
    state.thread = std::thread([&state] { state.server.listen_after_bind(); });
    while (!state.server.is_running()) std::this_thread::sleep_for(1ms);
}

LoopbackServer::~LoopbackServer() {
    {
        const std::lock_guard lock(_state->mutex);
        _state->stopping = true;
    }
    _state->stopped.notify_all();
    _state->server.stop();
    _state->thread.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_state->port) + path;
}

void LoopbackServer::Serve(const std::string& path, Reply reply) {
    const std::lock_guard lock(_state->mutex);
    _state->replies[path] = std::move(reply);
}

LoopbackServer::Received LoopbackServer::LastRequest() const {
    const std::lock_guard lock(_state->mutex);
    return _state->last;
}

bool RunUntilAnswered(const std::function<bool()>& condition) {
    for (const auto deadline = std::chrono::steady_clock::now() + 10s; !condition();) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
        Engine::Current().RunFrame(0.002);
    }
    return true;
}
