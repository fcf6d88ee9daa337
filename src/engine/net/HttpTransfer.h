#pragma once

#include <atomic>
#include <memory>

#include "engine/net/Http.h"

typedef void CURL;

// One exchange of Http::Send as the net worker runs it. The main thread makes it and takes the response once Done();
// in between, the two threads share only the atomics.
class HttpTransfer {
public:
    static bool IsHttpUrl(const std::string& url);
    // Throws std::invalid_argument for a header with a line break in it, which would let the text add headers of its
    // own.
    static void CheckHeaders(const HttpHeaders& headers);

    // A connection alone makes the connection and the handshake, sends nothing and answers nothing.
    enum class Kind { Exchange, ConnectOnly };

    // `trustedCertificate` is the one certificate trusted beside the system's authorities, if any (an empty path
    // when none). It is shared, never changed: every call goes to the same service.
    HttpTransfer(HttpRequest request, std::shared_ptr<const std::filesystem::path> trustedCertificate,
                 Kind kind = Kind::Exchange);
    HttpTransfer(const HttpTransfer&) = delete;
    ~HttpTransfer();

    // Main thread.
    bool Done() const { return _done; }
    float Progress() const { return _progress; }
    void Abort() { _aborted = true; }
    bool IsDownload() const { return !_request.downloadTo.empty(); }
    HttpResponse TakeResponse() { return std::move(_response); }

    // Net worker. Start gives the handle to run, or null if the exchange has ended before it began. While it runs,
    // ShouldStop says whether it was aborted or has stalled; after its handle has left the run, Finish or Stop ends it.
    const std::filesystem::path& TrustedCertificate() const { return *_trustedCertificate; }
    // `authorities` is a PEM file in place of the system's bundle, or empty for the system's.
    CURL* Start(const std::filesystem::path& authorities);
    bool ShouldStop();
    void Finish(int curlResult);
    void Stop();

private:
    void Configure();
    void UpdateProgress();
    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, HttpTransfer* transfer);
    void Fail(HttpResponse::Failure failure, std::string error);

    struct Handles;
    // Its `prepare` runs on the net worker at the start and its `finish` at the end, and only then is it read there.
    HttpRequest _request;
    const std::shared_ptr<const std::filesystem::path> _trustedCertificate;
    const Kind _kind;
    std::unique_ptr<Handles> _handles;
    HttpResponse _response;
    std::atomic<bool> _done = false;
    std::atomic<bool> _aborted = false;
    std::atomic<float> _progress = 0;
};
