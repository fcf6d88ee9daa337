#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <chrono>

#include "engine/core/Strings.h"
#include "engine/storage/AtomicFile.h"

namespace {

using Clock = std::chrono::steady_clock;
using Failure = HttpResponse::Failure;

template <class Handle, auto Free>
using Owned = std::unique_ptr<Handle, decltype([](Handle* handle) { Free(handle); })>;

constexpr int PollMilliseconds = 50;
constexpr long MaxRedirects = 20;

class Transfer {
public:
    Transfer(const HttpRequest& request, HttpResponse& response) : _request(request), _response(response) {
        if (!request.downloadTo.empty()) {
            // What a download that was killed left of this file.
            AtomicFile::RemoveDrafts(request.downloadTo);
            _file.emplace(request.downloadTo);
        }
        Configure();
        curl_multi_add_handle(_multi.get(), _easy.get());
    }
    Transfer(const Transfer&) = delete;
    ~Transfer() { curl_multi_remove_handle(_multi.get(), _easy.get()); }

    void Run(const std::stop_token& stop, std::atomic<float>& progress) {
        const std::stop_callback wakeUp(stop, [this] { curl_multi_wakeup(_multi.get()); });
        while (Step(progress)) {
            if (stop.stop_requested()) return Fail(Failure::Network, "The request was aborted.");
            if (HasStalled()) return Fail(Failure::Timeout, "The operation has timed out.");
            curl_multi_poll(_multi.get(), nullptr, 0, PollMilliseconds, nullptr);
        }
        Finish();
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(_easy.get(), option, value);
    }

    template <class Value>
    Value Get(CURLINFO info) const {
        Value value{};
        curl_easy_getinfo(_easy.get(), info, &value);
        return value;
    }

    void Configure() {
        Set(CURLOPT_URL, _request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, Strings::StartsWithIgnoreCase(_request.url, "https:") ? "https" : "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MaxRedirects);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // an aborted request does not wait for its name lookup
        Set(CURLOPT_TIMEOUT_MS, std::lround(std::max(_request.timeoutSeconds, 0.0) * 1000));
        if (_request.decompress) Set(CURLOPT_ACCEPT_ENCODING, "gzip, deflate");

        if (_request.body || _request.method == "POST") {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body ? _request.body->size() : 0));
            Set(CURLOPT_POSTFIELDS, _request.body ? _request.body->data() : "");
        }
        if (_request.method == "HEAD") Set(CURLOPT_NOBODY, 1L);
        if (_request.method != "POST") Set(CURLOPT_CUSTOMREQUEST, _request.method.c_str());

        for (const auto& [name, value] : _request.headers)
            _headers.reset(curl_slist_append(_headers.release(), fmt::format("{}: {}", name, value).c_str()));
        Set(CURLOPT_HTTPHEADER, _headers.get());
        Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        Set(CURLOPT_WRITEDATA, this);
    }

    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, Transfer* transfer) {
        transfer->_lastActivity = Clock::now();
        try {
            if (transfer->_file) {
                transfer->_file->Write({bytes, count});
            } else {
                transfer->_response.body.append(bytes, count);
            }
            return count;
        } catch (...) {
            transfer->_writeError = std::current_exception();
            return 0;
        }
    }

    // False once the exchange is over.
    bool Step(std::atomic<float>& progress) {
        int running = 0;
        curl_multi_perform(_multi.get(), &running);
        _response.status = static_cast<int>(Get<long>(CURLINFO_RESPONSE_CODE));
        if (const auto total = Get<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T); total > 0)
            progress = static_cast<float>(Get<curl_off_t>(CURLINFO_SIZE_DOWNLOAD_T)) / static_cast<float>(total);
        return running > 0;
    }

    bool HasStalled() const {
        return _request.stallSeconds > 0 &&
               Clock::now() - _lastActivity > std::chrono::duration<double>(_request.stallSeconds);
    }

    void Finish() {
        if (_writeError) std::rethrow_exception(_writeError);
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(_easy.get(), CURLH_HEADER, -1, header));)
            _response.headers.emplace_back(header->name, header->value);

        int queued = 0;
        const CURLMsg* message = curl_multi_info_read(_multi.get(), &queued);
        const CURLcode result = message ? message->data.result : CURLE_FAILED_INIT;
        if (result == CURLE_OPERATION_TIMEDOUT) return Fail(Failure::Timeout, "The operation has timed out.");
        if (result != CURLE_OK) return Fail(Failure::Network, fmt::format("{}.", curl_easy_strerror(result)));
        if (!_response.Succeeded())
            return Fail(Failure::None, fmt::format("The remote server returned an error: ({}).", _response.status));
        if (_file) _file->Commit();
    }

    void Fail(Failure failure, std::string error) {
        _response.failure = failure;
        _response.error = std::move(error);
    }

    const HttpRequest& _request;
    HttpResponse& _response;
    std::optional<AtomicFile> _file;
    std::exception_ptr _writeError;
    Clock::time_point _lastActivity = Clock::now();
    Owned<curl_slist, curl_slist_free_all> _headers;
    Owned<CURLM, curl_multi_cleanup> _multi{curl_multi_init()};
    Owned<CURL, curl_easy_cleanup> _easy{curl_easy_init()};
};

}  // namespace

bool HttpTransfer::IsHttpUrl(const std::string& url) {
    const Owned<CURLU, curl_url_cleanup> parsed(curl_url());
    return (Strings::StartsWithIgnoreCase(url, "http://") || Strings::StartsWithIgnoreCase(url, "https://")) &&
           curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
}

HttpResponse HttpTransfer::Run(const HttpRequest& request, const std::stop_token& stop, std::atomic<float>& progress) {
    [[maybe_unused]] static const CURLcode initialized = curl_global_init(CURL_GLOBAL_DEFAULT);

    HttpResponse response;
    try {
        Transfer(request, response).Run(stop, progress);
    } catch (const std::system_error& error) {
        response.failure = Failure::Storage;
        response.storageError = error.code();
        response.error = error.what();
    }
    return response;
}
