/*
 * Carries one HTTP exchange through a libcurl easy handle, from the request's own preparation to a
 * filled response. Start builds the state of the run and hands out the configured handle; while
 * the caller drives it, libcurl passes the body to Receive, and ShouldStop is polled for aborts
 * and stalls. Finish turns libcurl's result into the response. A start that fails and Finish both
 * end in Stop, which sets _done as its last act, so a thread that sees Done() finds the response
 * complete.
 */
#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "engine/core/Strings.h"
#include "engine/storage/AtomicFile.h"

namespace {

using Clock = std::chrono::steady_clock;
using Failure = HttpResponse::Failure;

template <class Handle, auto Free>
using Owned = std::unique_ptr<Handle, decltype([](Handle* handle) { Free(handle); })>;

constexpr long MaxRedirects = 20;

}  // namespace

struct HttpTransfer::Handles {
    Owned<CURL, curl_easy_cleanup> easy{curl_easy_init()};
    Owned<curl_slist, curl_slist_free_all> headers;
    std::optional<AtomicFile> file;
    // An exception must not pass through libcurl's C code, so Receive parks it here and Finish
    // throws it again.
    std::exception_ptr writeError;
    std::uint64_t received = 0;
    bool tooLarge = false;
    // Starts at creation, so the stall limit also covers the time before the first byte arrives.
    Clock::time_point lastActivity = Clock::now();
    std::string authorities;
};

bool HttpTransfer::IsHttpUrl(const std::string& url) {
    // A game asks the same few addresses again and again, in turns (an upload of the save, then the session's check,
    // then the events), and parsing one costs more than the rest of a request's checks: the last few good ones are
    // known without it.
    constexpr std::size_t Remembered = 8;
    // A ring per thread, so no lock is needed: the ninth good address overwrites the first.
    thread_local std::array<std::string, Remembered> good;
    thread_local std::size_t next = 0;
    // Unused slots hold empty strings, which an empty address would match.
    if (!url.empty() && std::ranges::find(good, url) != good.end()) return true;
    const Owned<CURLU, curl_url_cleanup> parsed(curl_url());
    // The prefix is tested as well because libcurl's parser also accepts other schemes, such as
    // ftp.
    const bool isGood =
        (Strings::StartsWithIgnoreCase(url, "http://") || Strings::StartsWithIgnoreCase(url, "https://")) &&
        curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    if (isGood) {
        good[next] = url;
        next = (next + 1) % Remembered;
    }
    return isGood;
}

HttpTransfer::HttpTransfer(HttpRequest request, std::shared_ptr<const std::filesystem::path> trustedCertificate,
                           Kind kind)
    : _request(std::move(request)), _trustedCertificate(std::move(trustedCertificate)), _kind(kind) {}

HttpTransfer::~HttpTransfer() = default;

void HttpTransfer::CheckHeaders(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        // A value may hold colons and spaces, a name may not: the first colon ends the name on the
        // wire.
        if (name.empty() || name.find_first_of(": \r\n") != name.npos || value.find_first_of("\r\n") != value.npos)
            throw std::invalid_argument(fmt::format("The HTTP header \"{}\" is not valid", name));
    }
}

CURL* HttpTransfer::Start(const std::filesystem::path& authorities) {
    if (_request.prepare) {
        try {
            // Taking the function out of the request first means it runs once at most. It may
            // change the request, so the headers are checked again after it.
            std::exchange(_request.prepare, nullptr)(_request);
            CheckHeaders(_request.headers);
        } catch (const std::exception& error) {
            Fail(Failure::Network, error.what());
            Stop();
            return nullptr;
        }
    }
    _handles = std::make_unique<Handles>();
    _handles->authorities = authorities.string();
    try {
        if (!_request.downloadTo.empty()) {
            // What a download that was killed left of this file.
            AtomicFile::RemoveDrafts(_request.downloadTo);
            _handles->file.emplace(_request.downloadTo);
        }
    } catch (const std::system_error& error) {
        _response.storageError = error.code();
        Fail(Failure::Storage, error.what());
        Stop();
        return nullptr;
    }
    Configure();
    return _handles->easy.get();
}

void HttpTransfer::Configure() {
    CURL* easy = _handles->easy.get();
    const auto set = [easy](CURLoption option, auto value) { curl_easy_setopt(easy, option, value); };
    const bool secure = Strings::StartsWithIgnoreCase(_request.url, "https:");

    set(CURLOPT_URL, _request.url.c_str());
    // A secure exchange is never redirected to a plain one.
    set(CURLOPT_PROTOCOLS_STR, secure ? "https" : "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, _request.followRedirects ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, MaxRedirects);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L);  // an aborted request does not wait for its name lookup
    set(CURLOPT_TIMEOUT_MS, std::lround(std::max(_request.timeoutSeconds, 0.0) * 1000));
    if (_request.decompress) set(CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    if (_kind == Kind::ConnectOnly) set(CURLOPT_CONNECT_ONLY, 1L);
    // The worker's connections share the store read from this file. A folder of authorities beside it (the system's
    // default) would have every connection read the whole bundle again, some 30 ms each; the bundle holds the system's
    // authorities already.
    if (!_handles->authorities.empty()) {
        set(CURLOPT_CAINFO, _handles->authorities.c_str());
        set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }

    // Setting the fields makes the request a POST, even with an empty body. Any other method with
    // a body, such as PUT, then replaces the verb below.
    if (_request.body || _request.method == "POST") {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body ? _request.body->size() : 0));
        set(CURLOPT_POSTFIELDS, _request.body ? _request.body->data() : "");
    }
    // Without this, libcurl would wait for the body that the answer's Content-Length announces.
    if (_request.method == "HEAD") set(CURLOPT_NOBODY, 1L);
    if (_request.method != "POST") set(CURLOPT_CUSTOMREQUEST, _request.method.c_str());

    // Appending returns the head of the list, often the same pointer, so ownership is released
    // first; otherwise reset would free the list it is being given.
    auto& headers = _handles->headers;
    for (const auto& [name, value] : _request.headers)
        headers.reset(curl_slist_append(headers.release(), fmt::format("{}: {}", name, value).c_str()));
    set(CURLOPT_HTTPHEADER, headers.get());
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::Receive);
    set(CURLOPT_WRITEDATA, this);
}

// Returning anything but `count` makes libcurl end the transfer with a write error. The unnamed
// parameter is the item size, which libcurl always gives as 1.
std::size_t HttpTransfer::Receive(char* bytes, std::size_t, std::size_t count, HttpTransfer* transfer) {
    Handles& handles = *transfer->_handles;
    handles.lastActivity = Clock::now();
    const std::uint64_t most =
        transfer->_request.maxBytes > 0 ? transfer->_request.maxBytes : HttpRequest::DefaultMaxBytes;
    // Written as a subtraction because received never exceeds most, while a sum could wrap. With a
    // limit of 1000 and 900 received, 100 more bytes pass and 101 are refused. Compressed answers
    // are counted as decoded.
    if (count > most - handles.received) {
        handles.tooLarge = true;
        return 0;
    }
    handles.received += count;
    try {
        if (handles.file) {
            handles.file->Write({bytes, count});
        } else {
            transfer->_response.body.append(bytes, count);
        }
        return count;
    } catch (...) {
        handles.writeError = std::current_exception();
        return 0;
    }
}

// Only records the failure; the caller takes the handle out of the run and then calls Stop. It may
// also be called before Start, when there are no handles yet and only an abort counts.
bool HttpTransfer::ShouldStop() {
    if (_aborted) {
        Fail(Failure::Network, "The request was aborted.");
        return true;
    }
    if (!_handles) return false;
    // A limit of 0 turns the check off. With 10 seconds, a transfer whose last body bytes came
    // 10.5 seconds ago ends as a timeout.
    if (_request.stallSeconds > 0 &&
        Clock::now() - _handles->lastActivity > std::chrono::duration<double>(_request.stallSeconds)) {
        Fail(Failure::Timeout, "The operation has timed out.");
        return true;
    }
    UpdateProgress();
    return false;
}

void HttpTransfer::UpdateProgress() {
    curl_off_t total = 0, received = 0;
    curl_easy_getinfo(_handles->easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    curl_easy_getinfo(_handles->easy.get(), CURLINFO_SIZE_DOWNLOAD_T, &received);
    // libcurl reports -1 for an unknown length, and the progress then keeps its last value. 250 of
    // 1000 bytes give 0.25.
    if (total > 0) _progress = static_cast<float>(received) / static_cast<float>(total);
}

void HttpTransfer::Finish(int curlResult) {
    CURL* easy = _handles->easy.get();
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    _response.status = static_cast<int>(status);
    UpdateProgress();
    // The -1 selects the last request of a redirect chain, so headers of the hops before it are
    // left out.
    for (curl_header* header = nullptr; (header = curl_easy_nextheader(easy, CURLH_HEADER, -1, header));)
        _response.headers.emplace_back(header->name, header->value);

    try {
        // This and the size check come before curlResult, because libcurl reports both as the same
        // write error and the real cause would be lost.
        if (_handles->writeError) std::rethrow_exception(_handles->writeError);
        if (_handles->tooLarge) {
            _response.body.clear();
            Fail(Failure::Network,
                 fmt::format("The answer is larger than {} bytes.",
                             _request.maxBytes > 0 ? _request.maxBytes : HttpRequest::DefaultMaxBytes));
        } else if (curlResult == CURLE_OPERATION_TIMEDOUT) {
            Fail(Failure::Timeout, "The operation has timed out.");
        } else if (curlResult != CURLE_OK) {
            Fail(Failure::Network, fmt::format("{}.", curl_easy_strerror(static_cast<CURLcode>(curlResult))));
        } else if (_kind == Kind::Exchange && !_response.Succeeded()) {
            // The exchange itself worked, so the failure stays None and only the text tells of,
            // say, a 404. The download is not committed in this case.
            Fail(Failure::None, fmt::format("The remote server returned an error: ({}).", _response.status));
        } else if (_handles->file) {
            _handles->file->Commit();
        }
    } catch (const std::system_error& error) {
        _response.storageError = error.code();
        Fail(Failure::Storage, error.what());
    }
    // Comes after the block above, so that the function sees the final status and failure.
    if (_request.finish && _kind == Kind::Exchange && _response.Succeeded()) {
        try {
            std::exchange(_request.finish, nullptr)(_response);
        } catch (const std::exception&) {
            // The main thread reads the answer itself.
        }
    }
    Stop();
}

// Records only, replacing any earlier failure; ending the exchange is left to the callers.
void HttpTransfer::Fail(Failure failure, std::string error) {
    _response.failure = failure;
    _response.error = std::move(error);
}

// Works without handles too, as when preparation fails. The easy handle must have left the multi
// handle before this frees it.
void HttpTransfer::Stop() {
    // The draft of an unfinished download goes with its file.
    _handles.reset();
    // What went out is let go of here, where a long body was packed: freed on the main thread, a save's body had it
    // tidy this thread's heap as well.
    _request.body.reset();
    _request.headers = {};
    _request.prepare = nullptr;
    _request.finish = nullptr;
    // Must stay last: from here on the main thread may move the response out.
    _done = true;
}
