/*
 * Runs web requests and file downloads against a local server whose answers, delays and status
 * codes each test sets. Requests are driven by running frames until an answer arrives, and the
 * order of their events is recorded as text. Downloads share one target file in a scratch folder,
 * so a later failure can be checked against what an earlier success left there. Cancelled,
 * timed-out, malformed and refused transfers are covered along with the good ones.
 */
#include <fstream>

#include "sdk/core/web/FileDownloadRequest.h"
#include "sdk/core/web/JsonPayload.h"
#include "sdk/core/web/WebRequest.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using namespace Helvanta::Web;
using namespace Helvanta::Utility;
using namespace std::chrono_literals;
using testing::ElementsAre;

class WebTest : public EngineFixture {
protected:
    // The events it raised, in order.
    static std::string Send(WebRequest& request) {
        std::string heard;
        // Declared after heard and so destroyed before it: the listeners, which write to heard by
        // reference, are gone first.
        DisposableGroup listeners;
        listeners += request.Succeeded.Subscribe([&] { heard += "succeeded "; });
        listeners += request.Failed.Subscribe([&] { heard += "failed "; });
        listeners += request.Executed.Subscribe([&] { heard += "executed "; });
        request.Send([&] { heard += "callback"; });
        EXPECT_TRUE(RunUntilAnswered([&] { return request.HasResponse(); }));
        return heard;
    }

    // Returns the status once the download has completed. The folder "new" need not exist
    // beforehand, and progress adds up over all downloads of a test.
    int Download(const std::string& path, int timeout = 0) {
        FileDownloadRequest request(server.Url(path), (Scratch() / "new/file").string(), TargetDirectory::Global,
                                    timeout);
        // Tests download to this same path several times, which would otherwise be refused because
        // the file exists.
        request.OverwriteIfExists = true;
        const auto listener =
            request.DownloadProgressChangedTo.Subscribe([&](float share) { progress.push_back(share); });
        request.StartDownload();
        EXPECT_TRUE(RunUntilAnswered([&] { return request.Completed(); }));
        return request.StatusCode();
    }

    std::optional<std::string> Downloaded() const {
        return FileUtility::ReadTextFile((Scratch() / "new/file").string(), TargetDirectory::Global);
    }

    LoopbackServer server;
    std::vector<float> progress;
};

TEST_F(WebTest, AGetCarriesItsQueryAndHeaders) {
    // The body starts with a byte order mark, which must not appear in the response text.
    server.Serve("/news", {.body = "\uFEFFopen late"});
    WebRequest request(server.Url("/news"), UrlEncodedPayload::CreateFromDictionary({{"a", "x y"}, {"b", "1&é"}}));
    request.SetRequestHeader("X-Club", "1");
    request.Authorization = "Bearer abc";

    EXPECT_EQ(Send(request), "succeeded executed callback");
    EXPECT_EQ(request.Response().Text, "open late");
    EXPECT_EQ(request.GetResponseHeader("x-path"), "/news");
    LoopbackServer::Received received = server.LastRequest();
    // A space is sent as %20 and not as a plus, and é as its two UTF-8 bytes C3 A9.
    EXPECT_EQ(received.method + received.target, "GET/news?a=x%20y&b=1%26%C3%A9");
    EXPECT_EQ(received.headers["X-Club"] + received.headers["Authorization"], "1Bearer abc");
}

TEST_F(WebTest, APostCarriesItsJsonAndAnErrorPageIsKept) {
    WebRequest request(server.Url("/missing"),
                       JsonPayload::CreatePostFromObject(std::map<std::string, int>{{"rank", 3}}));
    // A 404 counts as failed, but its code and page stay readable, and Executed and the callback
    // still follow.
    EXPECT_EQ(Send(request), "failed executed callback");
    EXPECT_EQ(std::pair(request.Response().code, request.Response().Text), std::pair(404, std::string("Not here")));
    LoopbackServer::Received received = server.LastRequest();
    EXPECT_EQ(received.headers["Content-Type"] + received.body, R"(application/json{"rank":3})");
}

TEST_F(WebTest, ASilentServerEndsInATimeOutAnAbortOrNothing) {
    server.Serve("/slow", {.delay = 60s});
    WebRequest timed(server.Url("/slow"));
    // The timeout is in milliseconds: 100 seconds would outlast the server's 60-second delay and
    // the request would succeed.
    timed.Timeout = 100;
    EXPECT_EQ(Send(timed), "failed executed callback");
    EXPECT_EQ(timed.Response().message, "The operation has timed out.");

    WebRequest aborted(server.Url("/slow"));
    aborted.Send();
    aborted.Abort();
    // The temporary request is destroyed at the end of this statement, right after sending. The
    // frames below give a stray callback the chance to show itself.
    WebRequest(server.Url("/slow")).Send([] { ADD_FAILURE() << "A destroyed request called back"; });
    RunFrames(3);
    EXPECT_EQ(aborted.Response().message, "The request was aborted.");
}

TEST_F(WebTest, MalformedRequestsNeverLeave) {
    EXPECT_THROW(WebRequest("file:///etc/hostname").Send(), std::invalid_argument);
    WebRequest request(server.Url());
    // A line break in a value would start a second header. Setting it is accepted, and Send is
    // what throws.
    request.SetRequestHeader("X-Name", "a\r\nCookie: b");
    EXPECT_THROW(request.Send(), std::invalid_argument);
}

TEST_F(WebTest, ASlowDownloadFinishesAndAStalledOneKeepsTheOldFile) {
    // Fifteen bytes at 100 ms each take about 1.5 seconds, longer than the timeout of 1000 ms. The
    // download still succeeds, so the limit applies to a pause without data and not to the whole
    // transfer.
    server.Serve("/slow", {.body = "0123456789abcde", .delayPerByte = 100ms});
    EXPECT_EQ(Download("/slow", 1000), FileDownloaderStatusCode::Success);
    EXPECT_TRUE(progress.size() > 1 && std::ranges::is_sorted(progress) && progress.back() == 1);

    server.Serve("/stalled", {.body = "never all", .delayPerByte = 60s});
    server.Serve("/down", {.status = 503, .body = "error page"});
    EXPECT_EQ(Download("/stalled", 200), FileDownloaderStatusCode::Timeout);
    EXPECT_EQ(Download("/down"), FileDownloaderStatusCode::ServerError);
    EXPECT_EQ(Download("/missing"), FileDownloaderStatusCode::BadWebRequest);

    // None of the three failures has touched the file from the first download, and the single
    // folder entry shows that no partial file stays behind.
    EXPECT_EQ(Downloaded(), "0123456789abcde");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Scratch() / "new"), {}), 1);
}

TEST_F(WebTest, ADownloadRemovesTheDraftsThatAKilledOneLeftOfItsFileOnly) {
    std::filesystem::create_directories(Scratch() / "new");
    // A draft is named after its target file with ".draft-" and a suffix. The second one belongs
    // to another file, whose download might still be running, and has to stay.
    for (const char* name : {"file.draft-Q7x2Lm", "other.draft-Q7x2Lm"}) std::ofstream(Scratch() / "new" / name) << "0";
    server.Serve("/file", {.body = "whole"});
    EXPECT_EQ(Download("/file"), FileDownloaderStatusCode::Success);
    EXPECT_EQ(Downloaded(), "whole");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(Scratch() / "new"))
        left.push_back(entry.path().filename().string());
    // Directory iteration has no specified order.
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector<std::string>{"file", "other.draft-Q7x2Lm"}));
}

TEST_F(WebTest, ADownloadCanBeCancelledAndDoesNotOverwriteUnasked) {
    server.Serve("/file", {.delay = 60s});
    // No file name is given, so it is taken from the end of the address: the download would become
    // "file" in the cache folder.
    FileDownloadRequest cancelled(server.Url("/file"), TargetDirectory::Cache);
    cancelled.StartDownload();
    cancelled.CancelDownload();
    RunFrames(2);
    EXPECT_EQ(cancelled.StatusCode(), FileDownloaderStatusCode::WebRequestCanceled);

    FileUtility::WriteTextFile("file", "mine", TargetDirectory::Cache);
    // OverwriteIfExists is not set, so the existing file stops the download at once, without a
    // frame being run.
    FileDownloadRequest refused(server.Url("/file"), TargetDirectory::Cache);
    refused.StartDownload();
    EXPECT_EQ(refused.StatusCode(), FileDownloaderStatusCode::FileAlreadyExist);
}
