#pragma once

#include "engine/net/Http.h"
#include "sdk/core/system/FileUtility.h"

namespace Helvanta::Web {

namespace FileDownloaderStatusCode {

enum Code : int {
    Success = 0,
    UnknownError = 1,
    Timeout = 2,
    FileSaveFailed = 100,
    NoSpaceOnDisk = 101,
    FileAlreadyExist = 102,
    BadWebRequest = 400,
    WebRequestCanceled = 401,
    ServerError = 500,
};

// Empty for any other number.
std::string_view GetMessage(int code);
Code AnalyzeHttpStatusCode(int status);

}  // namespace FileDownloaderStatusCode

// Downloads one file, once. The destination is only replaced by a complete download.
// Events are raised on the main thread, and a handler may destroy the request; destroying it earlier cancels silently.
class FileDownloadRequest : public Object {
public:
    static constexpr int DefaultTimeout = 60'000;

    // The timeout, in milliseconds, is how long the transfer may stay silent; below 1 it is the default.
    FileDownloadRequest(std::string fileUrl, std::string_view destinationPath,
                        Utility::TargetDirectory directory = Utility::TargetDirectory::Global,
                        int timeout = DefaultTimeout);
    // Names the file after the URL's last segment.
    FileDownloadRequest(const std::string& fileUrl, Utility::TargetDirectory directory, int timeout = DefaultTimeout);

    void StartDownload();
    void CancelDownload();

    const std::filesystem::path& DestinationPath() const { return _destinationPath; }
    float DownloadProgress() const { return _downloadProgress; }
    // True however it ended.
    bool Completed() const { return _completed; }
    int StatusCode() const { return _statusCode; }
    const std::string& Error() const { return _error; }

    bool OverwriteIfExists = false;

    Event<> DownloadProgressChanged;
    Event<float> DownloadProgressChangedTo;
    Event<> Succeded;
    Event<> Failed;
    // After either of the two.
    Event<> Executed;

private:
    Task<> Process(Task<HttpResponse> transfer);
    void ReportProgress(float progress);
    void FailToStart(const std::system_error& error);
    void FailTransfer(const HttpResponse& response);
    void Finish(int code, std::string error = {});

    std::string _fileUrl;
    std::filesystem::path _destinationPath;
    int _timeout;
    CancellationSource _cancel;
    bool _started = false;
    bool _completed = false;
    float _downloadProgress = 0;
    int _statusCode = FileDownloaderStatusCode::Success;
    std::string _error;
};

}  // namespace Helvanta::Web
