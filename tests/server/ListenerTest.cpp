#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "engine/core/codec/Compression.h"
#include "server/http/LogText.h"
#include "server/http/WorkerPool.h"
#include "server/support/ServiceFixture.h"

namespace {

using namespace std::chrono_literals;
// The fixture leaves the service its own ten seconds for a request, so that a busy machine never cuts off a test's
// own client; the slow clients here are cut off after two.
class ListenerTest : public ServiceFixture {
protected:
    void GrantTwoSeconds() {
        _options.limits.requestTime = 2s;
        Restart();
    }

    // A configuration file of 12 MB, far past what the system's buffers of one connection hold, served from the next
    // start on; returns what its answer's body must be.
    std::string ServeALargeConfiguration() {
        const std::filesystem::path content = Folder() / "content";
        std::filesystem::create_directories(content / "balance");
        std::filesystem::copy(Service::ShippedContent() / "server", content / "server");
        const std::string document = "\"" + std::string(12'000'000, 'a') + "\"";
        std::ofstream(content / "balance" / "Large.json", std::ios::binary) << document;
        _options.content = content;
        return document;
    }
    static constexpr std::string_view LargeConfigurationRequest =
        "GET /config/Large.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
};

// Workers write answers themselves: a client that reset its connection meanwhile must fail the write, not end the
// process that the service runs in (the game's, where it is the embedded one).
TEST(WorkerPoolTest, AJobMeetsABrokenPipeAsAnErrorNotASignal) {
    // As a game's main thread has it, which the pool's threads start from.
    sigset_t pipe, before;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_UNBLOCK, &pipe, &before);
    std::promise<bool> blocked;
    {
        WorkerPool pool(2);
        pool.Post([&blocked] {
            sigset_t mask;
            pthread_sigmask(SIG_BLOCK, nullptr, &mask);
            blocked.set_value(sigismember(&mask, SIGPIPE) == 1);
        });
        EXPECT_TRUE(blocked.get_future().get());
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

TEST_F(ListenerTest, PlainHttpIsRefused) {
    const RawConnection::Received received =
        RawConnection::Exchange(TheService().Port(), "GET /time HTTP/1.1\r\nHost: x\r\n\r\n", {.tls = false});
    EXPECT_TRUE(received.closed);
    EXPECT_EQ(received.bytes.find("HTTP/1.1 200"), std::string::npos);
}

TEST_F(ListenerTest, ASlowClientIsCutOffAndOthersAreStillAnswered) {
    const std::string request =
        "POST /api/ValidateSession HTTP/1.1\r\nHost: x\r\nContent-Length: 40\r\n\r\n" + std::string(40, 'a');
    // A byte every 100 ms would take seven seconds; the service grants two.
    GrantTwoSeconds();
    const auto start = std::chrono::steady_clock::now();
    const RawConnection::Received received =
        RawConnection::Exchange(TheService().Port(), request, {.partSize = 1, .pause = 100ms});
    EXPECT_TRUE(received.closed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(Client().Get("/time").status, 200);
}

// A phone keeps its connection between calls that come far apart; the next request on it still has only the time of
// one request to arrive whole once it begins.
TEST_F(ListenerTest, AnIdleConnectionIsKeptForTheNextRequestWhichIsStillBoundInTime) {
    GrantTwoSeconds();
    const std::string time = "GET /time HTTP/1.1\r\nHost: x\r\n\r\n";
    RawConnection::Kept connection(TheService().Port());
    EXPECT_THAT(connection.Exchange(time).bytes, testing::StartsWith("HTTP/1.1 200"));
    // Past the time of one request, which an idle connection no longer counts against.
    std::this_thread::sleep_for(2500ms);
    const RawConnection::Received again = connection.Exchange(time);
    EXPECT_FALSE(again.closed);
    EXPECT_THAT(again.bytes, testing::StartsWith("HTTP/1.1 200"));

    const auto start = std::chrono::steady_clock::now();
    const RawConnection::Received slow = connection.Exchange(time, {.partSize = 1, .pause = 100ms});
    EXPECT_TRUE(slow.closed);
    EXPECT_EQ(slow.bytes.find("HTTP/1.1 200"), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3500ms);
}

int ThreadsOfThisProcess() {
    return static_cast<int>(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()));
}

// A connection costs the service memory, not a thread: a crowd of idle phones leaves a newcomer answered at once.
TEST_F(ListenerTest, IdleConnectionsTakeNoThreadAndKeepNoNewcomerWaiting) {
    _options.limits.ioThreads = 1;
    _options.limits.workers = 1;
    Restart();
    const int threads = ThreadsOfThisProcess();
    const std::string time = "GET /time HTTP/1.1\r\nHost: x\r\n\r\n";
    std::vector<std::unique_ptr<RawConnection::Kept>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<RawConnection::Kept>(TheService().Port(), "127.0.0.3"));
        if (i % 50 == 0) EXPECT_THAT(idle.back()->Exchange(time).bytes, testing::StartsWith("HTTP/1.1 200"));
    }
    EXPECT_LE(ThreadsOfThisProcess(), threads);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Client().Get("/time").status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_THAT(idle.front()->Exchange(time).bytes, testing::StartsWith("HTTP/1.1 200"));
}

// The operator's bound on one address's connections: past it a newcomer from there is closed at once, and other
// addresses are served as ever.
TEST_F(ListenerTest, AnAddressPastItsShareOfConnectionsIsRefusedAtOnceAndOthersAreServed) {
    SetSettings({{"listener", {{"connectionsPerAddress", 3}}}});
    Restart();
    const std::string time = "GET /time HTTP/1.1\r\nHost: x\r\n\r\n";
    std::vector<std::unique_ptr<RawConnection::Kept>> held;
    for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<RawConnection::Kept>(TheService().Port(), "127.0.0.4"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(RawConnection::Kept(TheService().Port(), "127.0.0.4"), std::runtime_error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);

    RawConnection::Kept other(TheService().Port(), "127.0.0.5");
    EXPECT_THAT(other.Exchange(time).bytes, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(Client().Get("/time").status, 200);
    held.pop_back();
    // Its place is free again once it closed.
    std::this_thread::sleep_for(100ms);
    RawConnection::Kept again(TheService().Port(), "127.0.0.4");
    EXPECT_THAT(again.Exchange(time).bytes, testing::StartsWith("HTTP/1.1 200"));
}

TEST_F(ListenerTest, ABoundThatTheSettingsMisnameStopsTheStart) {
    SetSettings({{"listener", {{"connectionsPerAdress", 3}}}});
    EXPECT_THROW(Restart(), std::runtime_error);
}

// A request whose framing two readers could read differently is refused and its connection closed, before any route
// sees it.
TEST_F(ListenerTest, AnAmbiguouslyFramedRequestIsRefusedAndItsConnectionClosed) {
    const std::string post = "POST /api/ValidateSession HTTP/1.1\r\nHost: x\r\n";
    const struct {
        const char* what;
        std::string request;
        const char* status;
    } cases[] = {
        {"a length and chunks", post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "400"},
        {"two lengths", post + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab", "400"},
        {"a list of lengths", post + "Content-Length: 2, 2\r\n\r\nab", "400"},
        {"a length that is no number", post + "Content-Length: +2\r\n\r\nab", "400"},
        {"chunked not alone", post + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", "400"},
        {"chunked twice", post + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "400"},
        {"chunks in HTTP/1.0", "POST /api/ValidateSession HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         "400"},
        {"a chunk size that is no number", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n0\r\n\r\n", "400"},
        {"a chunk size past any length",
         post + "Transfer-Encoding: chunked\r\n\r\n10000000000000001\r\nab\r\n0\r\n\r\n", "400"},
        {"a folded header", post + "X-Note: one\r\n two\r\nContent-Length: 0\r\n\r\n", "400"},
        {"a bare line feed", "GET /time HTTP/1.1\nHost: x\r\n\r\n", "400"},
        {"a bare carriage return", "GET /time HTTP/1.1\r\nHost: x\rX: y\r\n\r\n", "400"},
        {"a blank before the colon", "GET /time HTTP/1.1\r\nHost : x\r\n\r\n", "400"},
        {"a control character in a value", std::string("GET /time HTTP/1.1\r\nHost: x\r\nX: a") + '\0' + "b\r\n\r\n",
         "400"},
        {"no host", "GET /time HTTP/1.1\r\n\r\n", "400"},
        {"two hosts", "GET /time HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n", "400"},
        {"a target that is no path", "GET http://x/time HTTP/1.1\r\nHost: x\r\n\r\n", "400"},
        {"two blanks in the request line", "GET  /time HTTP/1.1\r\nHost: x\r\n\r\n", "400"},
        {"another version", "GET /time HTTP/2.0\r\nHost: x\r\n\r\n", "400"},
        {"a head past its bound", "GET /time HTTP/1.1\r\nHost: x\r\nX: " + std::string(20'000, 'a') + "\r\n\r\n",
         "431"},
    };
    for (const auto& [what, request, status] : cases) {
        const RawConnection::Received received = RawConnection::Exchange(TheService().Port(), request);
        EXPECT_THAT(received.bytes, testing::StartsWith(fmt::format("HTTP/1.1 {}", status))) << what;
        EXPECT_TRUE(received.closed) << what;
    }
    OpenDatabase()->Read([](Storage::Transaction& t) {
        EXPECT_EQ(Storage::AsInteger(*t.QueryValue("SELECT count(*) FROM sessions")), 0);
    });
}

// Every body counts against the bound as it is read, however it is framed or packed: past it the answer is 413 and
// the connection closes, before the rest is read.
TEST_F(ListenerTest, ABodyPastTheBoundIsRefusedAsItIsReadHoweverItComes) {
    const std::size_t bound = _options.limits.bodyBytes;
    const std::string head = "POST /collect/game HTTP/1.1\r\nHost: x\r\n";
    std::string chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    for (std::size_t sent = 0; sent <= bound; sent += 4096) chunked += "1000\r\n" + std::string(4096, 'a') + "\r\n";
    const std::string bomb = Compression::Gzip(std::string(bound + 1, 'a'));
    const struct {
        const char* what;
        std::string request;
    } cases[] = {
        {"a length past the bound", head + fmt::format("Content-Length: {}\r\n\r\n", bound + 1)},
        {"chunks past the bound", chunked},
        {"a packed body that unpacks past the bound",
         head + fmt::format("Content-Encoding: gzip\r\nContent-Length: {}\r\n\r\n", bomb.size()) + bomb},
    };
    for (const auto& [what, request] : cases) {
        const RawConnection::Received received =
            RawConnection::Exchange(TheService().Port(), request, {.partSize = 16 * 1024});
        EXPECT_THAT(received.bytes, testing::StartsWith("HTTP/1.1 413")) << what;
        EXPECT_TRUE(received.closed) << what;
    }
    // Chunks within the bound are read whole, and the connection serves on.
    RawConnection::Kept kept(TheService().Port());
    const std::string within =
        "POST /api/StartSession HTTP/1.1\r\nHost: x\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string body = Signed({});
    const RawConnection::Received started =
        kept.Exchange(within + fmt::format("{:x}\r\n{}\r\n0\r\n\r\n", body.size(), body));
    EXPECT_THAT(started.bytes, testing::HasSubstr("sessid"));
    EXPECT_THAT(kept.Exchange("GET /time HTTP/1.1\r\nHost: x\r\n\r\n").bytes, testing::StartsWith("HTTP/1.1 200"));
}

// A large body that its request's head already shows to be refused is never waited for: the answer comes as the head
// arrives, whatever the body would have held.
TEST_F(ListenerTest, ALargeBodyThatItsHeadRefusesIsAnsweredBeforeItIsSent) {
    _options.limits.bodyBytes = 1 << 20;
    Restart();
    const std::string large = "Content-Length: 900000\r\n";
    const struct {
        const char* what;
        const char* line;
        std::string fields;
        const char* answer;
    } cases[] = {
        {"an upload to an address that names nothing", "PUT /playfab/files/up/nothing", large, "HTTP/1.1 404"},
        {"the same, in chunks", "PUT /playfab/files/up/nothing", "Transfer-Encoding: chunked\r\n", "HTTP/1.1 404"},
        {"a call that needs a login, without one", "POST /playfab/UpdateUserData", large, "InvalidSessionTicket"},
        {"a call with a ticket that nobody was given", "POST /playfab/UpdateUserData",
         "X-Session-Ticket: forged\r\n" + large, "InvalidSessionTicket"},
        {"a path that nothing answers", "POST /nothing", "Content-Length: 1000\r\n", "HTTP/1.1 404"},
    };
    for (const auto& [what, line, fields, answer] : cases) {
        const RawConnection::Received received =
            RawConnection::Exchange(TheService().Port(), fmt::format("{} HTTP/1.1\r\nHost: x\r\n{}\r\n", line, fields));
        EXPECT_THAT(received.bytes, testing::HasSubstr(answer)) << what;
        EXPECT_TRUE(received.closed) << what;
    }
}

// The bodies held at once are bounded from one address and in all: a request past either is answered 503 from its
// head, others go on, and the room comes back as the bodies that hold it are answered.
TEST_F(ListenerTest, BodiesPastTheRoomForThemAtOnceAreRefusedFromTheirHeadUntilRoomComesBack) {
    _options.limits.bodyBytes = 1 << 20;
    // Long enough for a body to wait half sent while the others come.
    _options.limits.ioTimeout = 10s;
    _options.limits.bodyBytesInFlight = 500'000;
    _options.limits.bodyBytesInFlightPerAddress = 300'000;
    Restart();
    const auto head = [](std::size_t bytes) {
        return fmt::format("POST /api/ValidateSession HTTP/1.1\r\nHost: x\r\nContent-Length: {}\r\n\r\n", bytes);
    };
    const auto whole = [&](std::size_t bytes) { return head(bytes) + std::string(bytes, 'a'); };
    RawConnection::Kept holding(TheService().Port(), "127.0.0.6");
    // A first answer takes in what the handshake left to read, so that the silence after the half body is silence.
    EXPECT_THAT(holding.Exchange("GET /time HTTP/1.1\r\nHost: x\r\n\r\n").bytes, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(holding.Exchange(head(250'000) + std::string(1000, 'a')).bytes, "");

    const auto from = [&](const char* address, std::size_t bytes) {
        RawConnection::Kept connection(TheService().Port(), address);
        return connection.Exchange(whole(bytes)).bytes;
    };
    const std::string refused = from("127.0.0.6", 100'000);
    EXPECT_THAT(refused, testing::StartsWith("HTTP/1.1 503"));
    EXPECT_THAT(refused, testing::HasSubstr("Retry-After: "));
    EXPECT_THAT(from("127.0.0.7", 100'000), testing::StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(from("127.0.0.8", 300'000), testing::StartsWith("HTTP/1.1 503"));
    EXPECT_EQ(Client().Get("/time").status, 200);

    EXPECT_THAT(holding.Exchange(std::string(249'000, 'a')).bytes, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(from("127.0.0.6", 250'000), testing::StartsWith("HTTP/1.1 200"));
}

// Each group of routes bounds its bodies on its own, and the operator's bound for a group replaces its own: the same
// body is refused by one and read by another.
TEST_F(ListenerTest, EachRouteBoundsItsBodyOnItsOwn) {
    _options.limits.bodyBytes = 1 << 20;
    SetSettings({{"listener", {{"bodies", {{"collect", 4096}}}}}});
    Restart();
    const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string padded = Signed({{"pad", std::string(5000, 'a')}});
    const struct {
        const char* what;
        std::string request;
        const char* answer;
    } cases[] = {
        {"analytics past the operator's bound",
         "POST /collect/game HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n" + std::string(5000, 'a'),
         "HTTP/1.1 413"},
        {"the same bytes to the backend",
         "POST /api/StartSession HTTP/1.1\r\nHost: x\r\n" + form +
             fmt::format("Content-Length: {}\r\n\r\n", padded.size()) + padded,
         "HTTP/1.1 200"},
        {"a body to a route that takes none past its small bound",
         fmt::format("GET /time HTTP/1.1\r\nHost: x\r\nContent-Length: {}\r\n\r\n", 65 * 1024), "HTTP/1.1 413"},
    };
    for (const auto& [what, request, answer] : cases)
        EXPECT_THAT(RawConnection::Exchange(TheService().Port(), request, {.partSize = 16 * 1024}).bytes,
                    testing::StartsWith(answer))
            << what;
}

TEST_F(ListenerTest, ABodyCutShortEndsTheConnectionAndStartsNothing) {
    const std::string body = Signed({});
    const std::string request =
        "POST /api/StartSession HTTP/1.1\r\nHost: x\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(body.size() + 10) + "\r\n\r\n" + body;
    const RawConnection::Received received = RawConnection::Exchange(TheService().Port(), request);
    EXPECT_TRUE(received.closed);
    EXPECT_EQ(received.bytes.find("sessid"), std::string::npos);
    OpenDatabase()->Read([](Storage::Transaction& t) {
        EXPECT_EQ(Storage::AsInteger(*t.QueryValue("SELECT count(*) FROM sessions")), 0);
    });
}

// A phone on a slow network takes a large answer (a save of many records, a file) slower than the service writes it:
// the service writes what the socket takes and the rest as the client reads, and the answer arrives whole.
TEST_F(ListenerTest, ALargeAnswerToAClientThatReadsItLateArrivesWhole) {
    const std::string document = ServeALargeConfiguration();
    Restart();
    const RawConnection::Received received =
        RawConnection::Exchange(TheService().Port(), std::string(LargeConfigurationRequest), {.readAfter = 500ms});
    ASSERT_THAT(received.bytes, testing::StartsWith("HTTP/1.1 200"));
    const std::size_t body = received.bytes.find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(received.bytes.size() - body - 4, document.size());
}

// An answer leaves as fast as its client reads it: one read steadily takes as long as it needs, while one whose
// client stopped reading is cut off after the pause that any transfer may have.
TEST_F(ListenerTest, ALargeAnswerLeavesAsSlowlyAsItsClientReadsItButNotForAClientThatStopped) {
    const std::string document = ServeALargeConfiguration();
    _options.limits.ioTimeout = 1s;
    Restart();
    const std::string request(LargeConfigurationRequest);
    const auto bodyOf = [](const RawConnection::Received& received) {
        const std::size_t body = received.bytes.find("\r\n\r\n");
        return body == std::string::npos ? 0 : received.bytes.size() - body - 4;
    };
    // About twelve seconds, far past the pause allowed, and slow enough that the system's buffers, which wake a
    // writer only once they drained by half, take longer than the pause to do so.
    const RawConnection::Received steady =
        RawConnection::Exchange(TheService().Port(), request, {.readBytesPerSecond = 1'000'000});
    EXPECT_EQ(bodyOf(steady), document.size());
    const RawConnection::Received stopped = RawConnection::Exchange(TheService().Port(), request, {.readAfter = 3s});
    EXPECT_TRUE(stopped.closed);
    EXPECT_LT(bodyOf(stopped), document.size());
}

TEST_F(ListenerTest, AnUnknownPathIsNotFound) { EXPECT_EQ(Client().Get("/nothing").status, 404); }

// Whoever starts a service for friends on a port that another program holds learns why it cannot start.
TEST_F(ListenerTest, AServiceThatCannotListenSaysWhy) {
    Service::Options options = _options;
    options.dataFolder = Folder() / "second";
    options.port = TheService().Port();
    Service second(options);
    try {
        second.Start();
        ADD_FAILURE() << "a second service listened on the port of the first";
    } catch (const std::exception& failure) {
        EXPECT_THAT(failure.what(),
                    testing::EndsWith(fmt::format("127.0.0.1:{}: Address already in use", TheService().Port())));
    }
}

// What a client sends reaches a log line escaped and bounded: no path can end the line and forge another.
TEST(LogTextTest, EscapesWhatCouldForgeOrSteerALogAndBoundsItsLength) {
    const struct {
        std::string sent;
        std::string shown;
    } cases[] = {
        {"/x\n[service] POST /api/StartSession 200", "/x\\x0a[service] POST /api/StartSession 200"},
        {"a\rb\tc\x1b[31md", "a\\x0db\\x09c\\x1b[31md"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9", "caf\\xc3\\xa9"},
        {std::string("nul\0", 4), "nul\\x00"},
    };
    for (const auto& [sent, shown] : cases) EXPECT_EQ(LogText(sent), shown);
    EXPECT_EQ(LogText(std::string(500, 'a'), 20), std::string(20, 'a') + "...");
    // Never cut inside an escape.
    EXPECT_EQ(LogText("abc\n", 5), "abc...");
}

}  // namespace
