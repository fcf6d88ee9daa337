#include "sdk/core/web/FileDownloadRequest.h"

#include <fmt/format.h>

#include "sdk/core/log/Log.h"

namespace Helvanta::Web {

using namespace FileDownloaderStatusCode;

namespace {

bool IsDiskFull(std::error_code error) { return error == std::errc::no_space_on_device || error.value() == EDQUOT; }

}  // namespace

std::string_view FileDownloaderStatusCode::GetMessage(int code) {
    switch (code) {
        case Success: return "File has been successfully downloaded.";
        case UnknownError: return "Unknown file downloading error.";
        case Timeout: return "Request timed out.";
        case FileSaveFailed: return "Unknown error while saving file on disk.";
        case NoSpaceOnDisk: return "Not enough space on disk to save file.";
        case FileAlreadyExist:
            return "Destination target file exists. Set OverwriteIfExists to true, if you want to enable file "
                   "overwrites";
        case BadWebRequest: return "Invalid web request.";
        case WebRequestCanceled: return "Web request has been cancelled.";
        case ServerError: return "Unknown server error.";
        default: return {};
    }
}

Code FileDownloaderStatusCode::AnalyzeHttpStatusCode(int status) {
    if (status / 100 == 2) return Success;
    return status / 100 == 5 ? ServerError : BadWebRequest;
}

FileDownloadRequest::FileDownloadRequest(std::string fileUrl, std::string_view destinationPath,
                                         Utility::TargetDirectory directory, int timeout)
    : _fileUrl(std::move(fileUrl)),
      _destinationPath(Utility::FileUtility::GetGlobalPathToFile(destinationPath, directory)),
      _timeout(timeout < 1 ? DefaultTimeout : timeout) {
    Keep(_cancel.CancelOnDispose());
}

FileDownloadRequest::FileDownloadRequest(const std::string& fileUrl, Utility::TargetDirectory directory, int timeout)
    : FileDownloadRequest(fileUrl, fileUrl.substr(fileUrl.rfind('/') + 1), directory, timeout) {}

void FileDownloadRequest::StartDownload() {
    _started = true;
    try {
        if (!OverwriteIfExists && exists(_destinationPath)) {
            return Finish(FileAlreadyExist, fmt::format("Destination target file ({}) exists. Set OverwriteIfExists to "
                                                        "true, if you want to enable file overwrites.",
                                                        _destinationPath.string()));
        }
        if (_destinationPath.has_parent_path()) create_directories(_destinationPath.parent_path());

        const HttpRequest request{.url = _fileUrl, .stallSeconds = _timeout / 1000.0, .downloadTo = _destinationPath};
        Process(Http::Send(request, _cancel, [self = Ref(this)](float progress) {
            if (self) self->ReportProgress(progress);
        })).Forget();
    } catch (const std::system_error& error) {
        FailToStart(error);
    } catch (const std::invalid_argument& error) {
        Finish(FileSaveFailed, fmt::format("Unhandled exception during file download.\n{} ", error.what()));
    }
}

void FileDownloadRequest::CancelDownload() {
    if (_started) _cancel.Cancel();
}

Task<> FileDownloadRequest::Process(Task<HttpResponse> transfer) {
    const std::optional<HttpResponse> response = co_await transfer.SuppressCancellation();
    if (!response) {
        Finish(WebRequestCanceled, "Request has been cancelled.");
    } else if (response->Succeeded()) {
        Finish(Success);
    } else {
        FailTransfer(*response);
    }
}

void FileDownloadRequest::ReportProgress(float progress) {
    const Ref self(this);
    _downloadProgress = progress;
    DownloadProgressChanged();
    if (self) DownloadProgressChangedTo(progress);
}

void FileDownloadRequest::FailToStart(const std::system_error& error) {
    if (IsDiskFull(error.code())) {
        Log::ErrorFormat("Can't start download, because disk is full. HResult: {0}, Message: {1} ",
                         error.code().value(), error.what());
        Finish(NoSpaceOnDisk, "There is no space on the disk.");
    } else if (error.code() == std::errc::permission_denied) {
        const std::string message = "Can't start download, because cannot create directory: Permission denied.";
        Log::ErrorFormat("{0} Message: {1} ", message, error.what());
        Finish(UnknownError, message);
    } else {
        Finish(UnknownError, fmt::format("IOException: {}", error.what()));
    }
}

void FileDownloadRequest::FailTransfer(const HttpResponse& response) {
    if (response.failure == HttpResponse::Failure::Timeout) {
        Finish(Timeout, std::string(GetMessage(Timeout)));
    } else if (IsDiskFull(response.storageError)) {
        Log::Error("Can't start download, because disk is full");
        Finish(NoSpaceOnDisk, "There is no space on the disk to download the file");
    } else if (response.failure == HttpResponse::Failure::Storage) {
        Finish(FileSaveFailed, fmt::format("Unhandled IO exception during file download.\n{} ", response.error));
    } else {
        // A transfer that breaks off has a status of success.
        const Code code = AnalyzeHttpStatusCode(response.status);
        Finish(code == Success ? UnknownError : code, response.error);
    }
}

void FileDownloadRequest::Finish(int code, std::string error) {
    _statusCode = code;
    _error = std::move(error);
    _completed = true;

    const Ref self(this);
    code == Success ? Succeded() : Failed();
    if (self) Executed();
}

}  // namespace Helvanta::Web
