#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/async/ScopeExit.h"
#include "engine/core/codec/Compression.h"
#include "engine/net/Http.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/NetWorker.h"
#include "engine/net/ServiceAddress.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using namespace std::chrono_literals;

class HttpTest : public EngineFixture {
protected:
    // The response, and the frames that passed between the send and the answer.
    std::pair<HttpResponse, std::int64_t> Exchange(HttpRequest request) {
        const std::int64_t sent = Time::FrameCount();
        const Task<HttpResponse> exchange = Http::Send(std::move(request));
        EXPECT_FALSE(exchange.IsCompleted()) << "answered inside the call";
        EXPECT_TRUE(RunUntilAnswered([&] { return exchange.IsCompleted(); }));
        return {exchange.Result(), Time::FrameCount() - sent};
    }

    void Trust(const std::filesystem::path& certificate) {
        Engine::Get<ServiceAddress>().trustedCertificate = certificate;
    }

    LoopbackServer secure{LoopbackServer::Scheme::Secure};
};

TEST_F(HttpTest, TheServiceCertificateIsTrustedBesideTheSystemsAndNoOtherIs) {
    secure.Serve("/time", {.body = "2027-01-04T12:00:00Z"});

    // Unknown to the system's authorities.
    EXPECT_EQ(Exchange({.url = secure.Url("/time")}).first.failure, HttpResponse::Failure::Network);

    Trust(secure.Certificate());
    const auto [response, frames] = Exchange({.url = secure.Url("/time")});
    EXPECT_TRUE(response.Succeeded()) << response.error;
    EXPECT_EQ(response.body, "2027-01-04T12:00:00Z");
    EXPECT_GE(frames, 1);

    // Another server's certificate, however alike, is not the one named.
    const LoopbackServer other(LoopbackServer::Scheme::Secure);
    Trust(other.Certificate());
    EXPECT_EQ(Exchange({.url = secure.Url("/time")}).first.failure, HttpResponse::Failure::Network);
}

// A game that was killed could not remove its folder of trusted bundles from the temporary folder: the next one that
// trusts a certificate removes every such folder whose game has ended, and no other.
TEST_F(HttpTest, TheBundlesOfAGameThatEndedAreRemovedAndThoseOfARunningOneKept) {
    const std::filesystem::path temporary = Scratch() / "temporary";
    std::filesystem::create_directories(temporary);
    const char* before = std::getenv("TMPDIR");
    const std::string restore = before ? before : "";
    setenv("TMPDIR", temporary.c_str(), 1);
    const ScopeExit reset([&] { before ? setenv("TMPDIR", restore.c_str(), 1) : unsetenv("TMPDIR"); });
    // A folder with its lock file, the lock held here as a running game would hold it, or not at all.
    std::vector<int> locks;
    const ScopeExit unlock([&] { std::ranges::for_each(locks, ::close); });
    const auto folder = [&](const char* name, bool held) {
        std::filesystem::create_directories(temporary / name);
        const int file = ::open((temporary / name / "held").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (held) ASSERT_EQ(::flock(file, LOCK_EX | LOCK_NB), 0);
        locks.push_back(file);
    };
    folder("lurvan-trust-killed", false);
    folder("lurvan-trust-running", true);
    folder("another-program", false);
    std::filesystem::create_directories(temporary / "lurvan-trust-without-lock");
    std::filesystem::create_symlink(temporary / "another-program", temporary / "lurvan-trust-link");

    secure.Serve("/time", {.body = "2027-01-04T12:00:00Z"});
    Trust(secure.Certificate());
    EXPECT_TRUE(Exchange({.url = secure.Url("/time")}).first.Succeeded());

    // This game's own folder is held while it runs, and goes with it.
    const auto own = [&] {
        std::vector<std::filesystem::path> folders;
        for (const auto& entry : std::filesystem::directory_iterator(temporary))
            if (std::filesystem::exists(entry.path() / "1.pem")) folders.push_back(entry.path());
        return folders;
    };
    ASSERT_EQ(own().size(), 1U);
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temporary))
        if (entry.path() != own()[0]) left.insert(entry.path().filename());
    EXPECT_THAT(left, testing::ElementsAre("another-program", "lurvan-trust-link", "lurvan-trust-running",
                                           "lurvan-trust-without-lock"));
    EXPECT_TRUE(std::filesystem::exists(temporary / "another-program" / "held"));
    const int lock = ::open((own()[0] / "held").c_str(), O_RDONLY | O_CLOEXEC);
    locks.push_back(lock);
    EXPECT_NE(::flock(lock, LOCK_EX | LOCK_NB), 0);
    Restart();
    EXPECT_TRUE(own().empty());
}

// A TMPDIR that is gone must not cost the game its service: the bundle goes to the system's temporary folder, held
// there under its usual name while the game runs and removed as it stops.
TEST_F(HttpTest, AMissingTemporaryFolderStillLetsTheCertificateBeTrusted) {
    SetEnvironment("TMPDIR", (Scratch() / "missing").c_str());
    secure.Serve("/time", {.body = "2027-01-04T12:00:00Z"});
    Trust(secure.Certificate());
    const HttpResponse response = Exchange({.url = secure.Url("/time")}).first;
    EXPECT_TRUE(response.Succeeded()) << response.error;

    // The lock file that this process holds open, found by its descriptor: other games share /tmp.
    const auto held = [] {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            const std::filesystem::path file = std::filesystem::read_symlink(entry.path(), error);
            if (!error && file.filename() == "held" &&
                file.parent_path().filename().string().starts_with("lurvan-trust-"))
                files.push_back(file);
        }
        return files;
    };
    ASSERT_EQ(held().size(), 1U);
    const std::filesystem::path folder = held()[0].parent_path();
    EXPECT_EQ(folder.parent_path(), "/tmp");
    Restart();
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(HttpTest, APreparedConnectionChecksTheCertificateAndSendsNoRequest) {
    secure.Serve("/time", {.body = "2027-01-04T12:00:00Z"});
    const auto prepared = [](const std::string& url) {
        const Task<bool> connection = Http::Prepare(url);
        EXPECT_TRUE(RunUntilAnswered([&] { return connection.IsCompleted(); }));
        return connection.Result();
    };

    EXPECT_FALSE(prepared(secure.Url()));
    Trust(secure.Certificate());
    EXPECT_TRUE(prepared(secure.Url()));
    EXPECT_EQ(secure.RequestCount(), 0);
    EXPECT_TRUE(Exchange({.url = secure.Url("/time")}).first.Succeeded());

    const std::string closed = LoopbackServer().Url();
    EXPECT_FALSE(prepared(closed));
}

// A malformed address is refused before anything goes, also right after the same service's good ones, asked in turns.
TEST_F(HttpTest, AMalformedAddressIsRefusedBeforeAnythingGoes) {
    const std::vector<std::string> good = {secure.Url("/api"), secure.Url("/api/UpdateDataPoint"), secure.Url("/time")};
    for (const std::string& bad : {std::string("ftp://127.0.0.1/"), std::string("127.0.0.1/api"),
                                   good[0] + "\r\nX-Injected: 1", good[1] + "\n", std::string()}) {
        for (const std::string& each : good) EXPECT_TRUE(HttpTransfer::IsHttpUrl(each)) << each;
        EXPECT_THROW((void)Http::Send({.url = bad}), std::invalid_argument) << bad;
    }
}

TEST_F(HttpTest, AServiceClientRefusesPlainHttpWithoutSendingAByte) {
    LoopbackServer plain;
    plain.Serve("/api/StartSession", {.body = "{}"});
    const auto [response, frames] =
        Exchange({.url = plain.Url("/api/StartSession"), .method = "POST", .body = "r=1", .secureOnly = true});
    EXPECT_EQ(response.failure, HttpResponse::Failure::Network);
    EXPECT_EQ(response.error, "Plain HTTP is refused.");
    EXPECT_GE(frames, 1);
    EXPECT_EQ(plain.LastRequest().method, "");
}

// A body that is slow to make is made on the network thread as the exchange starts; a header that it makes is checked
// as any other is, and a failure to make it fails the exchange with its message, on a later frame all the same.
TEST_F(HttpTest, ABodyPreparedOnTheNetworkThreadIsSentAndItsFailureFailsTheExchange) {
    Trust(secure.Certificate());
    secure.Serve("/api/UpdateDatapoint", {.body = "{}"});
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id preparedOn;
    const auto [sent, sentFrames] =
        Exchange({.url = secure.Url("/api/UpdateDatapoint"), .method = "POST", .prepare = [&](HttpRequest& request) {
                      preparedOn = std::this_thread::get_id();
                      request.headers = {{"Content-Type", "text/plain"}};
                      request.body = "packed";
                  }});
    EXPECT_TRUE(sent.Succeeded()) << sent.error;
    EXPECT_NE(preparedOn, main);
    EXPECT_EQ(secure.LastRequest().body, "packed");
    EXPECT_EQ(secure.LastRequest().headers.at("Content-Type"), "text/plain");
    EXPECT_GE(sentFrames, 1);

    const int requests = secure.RequestCount();
    const std::vector<std::pair<std::function<void(HttpRequest&)>, std::string>> failures = {
        {[](HttpRequest&) { throw std::runtime_error("The form could not be packed."); },
         "The form could not be packed."},
        {[](HttpRequest& request) { request.headers = {{"X-Form", "a\r\nInjected: yes"}}; },
         "The HTTP header \"X-Form\" is not valid"},
    };
    for (const auto& [prepare, error] : failures) {
        const auto [failed, frames] =
            Exchange({.url = secure.Url("/api/UpdateDatapoint"), .method = "POST", .prepare = prepare});
        EXPECT_EQ(failed.failure, HttpResponse::Failure::Network);
        EXPECT_EQ(failed.error, error);
        EXPECT_GE(frames, 1);
    }
    EXPECT_EQ(secure.RequestCount(), requests);
}

// An answer that is slow to read is read on the network thread before it is handed over, and only an answer that went
// through is: a refusal, a failed connection and a reader that throws leave the answer as it came.
TEST_F(HttpTest, AnAnswerIsReadOnTheNetworkThreadOnlyWhenItWentThrough) {
    Trust(secure.Certificate());
    secure.Serve("/api/UpdateDatapoint", {.body = "{\"error\":0}", .contentType = "application/json"});
    secure.Serve("/api/Refused", {.status = 500, .body = "{\"error\":1}"});
    const std::thread::id main = std::this_thread::get_id();
    std::optional<std::thread::id> readOn;
    std::string read;
    const auto reader = [&](const HttpResponse& response) {
        readOn = std::this_thread::get_id();
        read = response.body + " " + response.Header("Content-Type").value_or("");
    };
    const auto [answer, frames] =
        Exchange({.url = secure.Url("/api/UpdateDatapoint"), .method = "POST", .finish = reader});
    EXPECT_TRUE(answer.Succeeded()) << answer.error;
    ASSERT_TRUE(readOn);
    EXPECT_NE(*readOn, main);
    EXPECT_EQ(read, "{\"error\":0} application/json");
    EXPECT_EQ(answer.body, "{\"error\":0}");
    EXPECT_GE(frames, 1);

    for (const std::string& url : {secure.Url("/api/Refused"), std::string("https://127.0.0.1:1/api/Closed")}) {
        readOn.reset();
        const auto [failed, failedFrames] = Exchange({.url = url, .method = "POST", .finish = reader});
        EXPECT_FALSE(failed.Succeeded()) << url;
        EXPECT_FALSE(readOn) << url;
    }

    const auto [thrown, thrownFrames] =
        Exchange({.url = secure.Url("/api/UpdateDatapoint"), .method = "POST", .finish = [](const HttpResponse&) {
                      throw std::runtime_error("x");
                  }});
    EXPECT_TRUE(thrown.Succeeded()) << thrown.error;
    EXPECT_EQ(thrown.body, "{\"error\":0}");
}

// A hostile server's endless or packed answer stops at the bound, whether it is kept or written to a file, and a file
// already there stays as it was.
TEST_F(HttpTest, AnAnswerLargerThanItsBoundFailsAndLeavesNoFile) {
    Trust(secure.Certificate());
    secure.Serve("/plain", {.body = std::string(5000, 'x')});
    secure.Serve("/packed",
                 {.body = Compression::Gzip(std::string(5000, 'x')), .headers = {{"Content-Encoding", "gzip"}}});
    const std::filesystem::path file = Scratch() / "creative.gif";
    for (const std::string path : {"/plain", "/packed"}) {
        const auto [kept, keptFrames] = Exchange({.url = secure.Url(path), .decompress = true, .maxBytes = 4000});
        EXPECT_FALSE(kept.Succeeded()) << path;
        EXPECT_THAT(kept.error, testing::HasSubstr("larger than 4000 bytes")) << path;
        EXPECT_EQ(kept.body, "") << path;

        const auto [written, writtenFrames] =
            Exchange({.url = secure.Url(path), .decompress = true, .downloadTo = file, .maxBytes = 4000});
        EXPECT_FALSE(written.Succeeded()) << path;
        EXPECT_FALSE(std::filesystem::exists(file)) << path;

        const auto [whole, wholeFrames] = Exchange({.url = secure.Url(path), .decompress = true, .maxBytes = 5000});
        EXPECT_EQ(whole.body, std::string(5000, 'x')) << path;
    }
}

TEST_F(HttpTest, ManyExchangesRunSideBySideAndAnAbandonedOneStops) {
    Trust(secure.Certificate());
    secure.Serve("/slow", {.body = "late", .delay = 3s});
    secure.Serve("/never", {.body = "x", .delay = 20s});

    std::vector<Task<HttpResponse>> exchanges;
    for (int i = 0; i < 4; ++i) exchanges.push_back(Http::Send({.url = secure.Url("/slow")}));
    CancellationSource cancel;
    const Task<HttpResponse> abandoned = Http::Send({.url = secure.Url("/never")}, cancel);

    EXPECT_TRUE(RunUntilAnswered([&] { return std::ranges::all_of(exchanges, &Task<HttpResponse>::IsCompleted); }));
    // One after the other, no two would ever have waited at the server together.
    EXPECT_GE(secure.MostWaitingAtOnce(), 5);
    for (const auto& exchange : exchanges) EXPECT_EQ(exchange.Result().body, "late");

    cancel.Cancel();
    EXPECT_TRUE(abandoned.IsCanceled());
}

// A send that another thread announced finds the worker awake and wakes nobody; one after the announcement ran out
// wakes the worker as any send does.
TEST_F(HttpTest, ASendAnnouncedFromAnotherThreadIsAnsweredAsIsOneAfterTheAnnouncementRanOut) {
    Trust(secure.Certificate());
    secure.Serve("/time", {.body = "noon"});
    EXPECT_EQ(Exchange({.url = secure.Url("/time")}).first.body, "noon");

    const std::function<void()> wake = NetWorker::WakeAhead();
    ASSERT_TRUE(wake);
    std::thread(wake).join();
    EXPECT_EQ(Exchange({.url = secure.Url("/time")}).first.body, "noon");
    std::thread(wake).join();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(Exchange({.url = secure.Url("/time")}).first.body, "noon");
}
