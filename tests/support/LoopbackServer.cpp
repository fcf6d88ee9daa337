#include "support/LoopbackServer.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <condition_variable>

#include "engine/core/Engine.h"

using namespace std::chrono_literals;

namespace {

// Ties a C handle to the function that frees it, so that a throw on the way does not leak it.
template <class Handle, auto Free>
using Owned = std::unique_ptr<Handle, decltype([](Handle* handle) { Free(handle); })>;

// A self-signed certificate for 127.0.0.1 and its key, written as PEM files into `folder`.
void MakeCertificate(const std::filesystem::path& folder) {
    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    const Owned<X509, X509_free> certificate(X509_new());
    // The version field counts from zero: 2 stands for X.509 version 3, which extensions need.
    X509_set_version(certificate.get(), 2);
    // The shift clears the top bit, so the serial number is at most 2147483647 and stays positive
    // where long has 32 bits.
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), static_cast<long>(std::random_device()() >> 1));
    // Both times are offsets in seconds from now: valid since an hour ago and for one more day.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 86400);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same in a self-signed certificate. The name is copied here, so
    // the entry has to be added before.
    X509_set_issuer_name(certificate.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    // Clients match the address against the alternative name, and the CA flag lets the certificate
    // serve as its own trust anchor.
    for (const auto [id, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        const Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, &context, id, value));
        X509_add_ext(certificate.get(), extension.get(), -1);
    }
    // Signed last, because the signature covers the fields and extensions set above.
    if (!X509_sign(certificate.get(), key.get(), EVP_sha256())) throw std::runtime_error("Could not sign");

    const auto write = [&folder](const char* file, const auto& out) {
        // The stream closes when the lambda returns, so the file is complete before the server
        // loads it.
        const Owned<FILE, fclose> stream(fopen((folder / file).c_str(), "w"));
        if (!stream || !out(stream.get())) throw std::runtime_error("Could not write the certificate");
    };
    write("certificate.pem", [&](FILE* file) { return PEM_write_X509(file, certificate.get()); });
    write("key.pem",
          [&](FILE* file) { return PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
}

std::filesystem::path NewFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "loopback-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::system_error(errno, std::generic_category());
    return folder;
}

std::unique_ptr<httplib::Server> MakeServer(LoopbackServer::Scheme scheme, const std::filesystem::path& folder) {
    if (scheme == LoopbackServer::Scheme::Plain) return std::make_unique<httplib::Server>();
    // The files must be there before the SSLServer is made, as its constructor loads them. A plain
    // server has none.
    MakeCertificate(folder);
    return std::make_unique<httplib::SSLServer>((folder / "certificate.pem").c_str(), (folder / "key.pem").c_str());
}

}  // namespace

struct LoopbackServer::State {
    // False if the server is stopped meanwhile.
    bool Wait(std::chrono::milliseconds time) {
        std::unique_lock lock(mutex);
        // The predicate also catches a stop that came before the wait began. wait_for gives its
        // value, so a wait that runs its full time returns true here.
        return !stopped.wait_for(lock, time, [this] { return stopping; });
    }

    // Gives a copy of the reply, so a later Serve for the same path does not change an answer
    // under way. The lookup uses the path without its query, while `last` keeps the whole target.
    Reply Accept(const httplib::Request& request) {
        const std::lock_guard lock(mutex);
        last = {request.method, request.target, {request.headers.begin(), request.headers.end()}, request.body};
        ++requests;
        return replies.contains(request.path) ? replies[request.path] : Reply{404, "Not here"};
    }

    void Answer(const httplib::Request& request, httplib::Response& response) {
        const Reply reply = Accept(request);
        {
            // Two requests whose delays overlap raise mostWaiting to 2. The lock is let go before
            // Wait, which takes the same mutex itself.
            const std::lock_guard lock(mutex);
            mostWaiting = std::max(mostWaiting, ++waiting);
        }
        // The result is not needed: if the server stops, the answer just goes out early.
        Wait(reply.delay);
        {
            const std::lock_guard lock(mutex);
            --waiting;
        }
        response.status = reply.status;
        response.set_header("X-Path", request.path);
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        if (reply.delayPerByte == 0ms && !reply.cutAfter) return response.set_content(reply.body, reply.contentType);

        // The full size is announced up front, so a cut body ends short of what the client was
        // told. The reply is captured by value because the provider runs after Answer has
        // returned.
        response.set_content_provider(
            reply.body.size(), reply.contentType, [this, reply](std::size_t at, std::size_t, httplib::DataSink& sink) {
                // Returning false ends the transfer. For the body "abcdef" and a cut after 3, the
                // bytes at 0, 1 and 2 are sent and the call at 3 fails.
                if (reply.cutAfter && at >= *reply.cutAfter) return false;
                return (at == 0 || Wait(reply.delayPerByte)) && sink.write(&reply.body[at], 1);
            });
    }

    std::filesystem::path folder;
    std::unique_ptr<httplib::Server> server;
    bool secure = false;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<std::string, Reply> replies;
    Received last;
    int requests = 0;
    int waiting = 0;
    int mostWaiting = 0;
};

LoopbackServer::LoopbackServer(Scheme scheme) : _state(std::make_unique<State>()) {
    State& state = *_state;
    state.folder = NewFolder();
    state.secure = scheme == Scheme::Secure;
    state.server = MakeServer(scheme, state.folder);
    const httplib::Server::Handler answer = [&state](const auto& request, auto& response) {
        state.Answer(request, response);
    };
    // The game keeps its connections open; a test should not wait for them to time out when the server goes.
    state.server->set_keep_alive_timeout(1);
    state.server->Get(".*", answer).Post(".*", answer);
    // Bound before the thread starts, so that the port is known here and a failure can be thrown
    // to the test.
    state.port = state.server->bind_to_any_port("127.0.0.1");
    if (state.port < 0) throw std::runtime_error("No loopback port is free");
    state.thread = std::thread([&state] { state.server->listen_after_bind(); });
    while (!state.server->is_running()) std::this_thread::sleep_for(1ms);
}

LoopbackServer::~LoopbackServer() {
    {
        const std::lock_guard lock(_state->mutex);
        // Set under the mutex, so that an answer just about to wait cannot miss the notification.
        _state->stopping = true;
    }
    _state->stopped.notify_all();
    // Comes after the waits are woken: an answer still in its delay would hold up the join for the
    // rest of it.
    _state->server->stop();
    _state->thread.join();
    std::filesystem::remove_all(_state->folder);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return (_state->secure ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(_state->port) + path;
}

std::filesystem::path LoopbackServer::Certificate() const { return _state->folder / "certificate.pem"; }

void LoopbackServer::Serve(const std::string& path, Reply reply) {
    const std::lock_guard lock(_state->mutex);
    _state->replies[path] = std::move(reply);
}

LoopbackServer::Received LoopbackServer::LastRequest() const {
    const std::lock_guard lock(_state->mutex);
    return _state->last;
}

int LoopbackServer::RequestCount() const {
    const std::lock_guard lock(_state->mutex);
    return _state->requests;
}

int LoopbackServer::MostWaitingAtOnce() const {
    const std::lock_guard lock(_state->mutex);
    return _state->mostWaiting;
}

bool RunUntilAnswered(const std::function<bool()>& condition) {
    // The deadline is in real time, while each frame is told that 2 ms have passed, the same as
    // the sleep before it.
    for (const auto deadline = std::chrono::steady_clock::now() + 10s; !condition();) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
        Engine::Current().RunFrame(0.002);
    }
    return true;
}
