#include <gmock/gmock.h>

#include <future>
#include <thread>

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
};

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

// When every thread serves a connection, the one idle longest is closed for a newcomer, who is answered at once
// rather than after the idle ones' keep-alive.
TEST_F(ListenerTest, IdleConnectionsMakeRoomForANewClientWhenEveryThreadIsTaken) {
    _options.limits.threads = 2;
    Restart();
    const std::string time = "GET /time HTTP/1.1\r\nHost: x\r\n\r\n";
    RawConnection::Kept first(TheService().Port()), second(TheService().Port());
    EXPECT_THAT(first.Exchange(time).bytes, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(second.Exchange(time).bytes, testing::StartsWith("HTTP/1.1 200"));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Client().Get("/time").status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // The first idled longest and gave way; the second is still served on its own connection.
    EXPECT_TRUE(first.Exchange(time).closed);
    EXPECT_THAT(second.Exchange(time).bytes, testing::StartsWith("HTTP/1.1 200"));
}

// A newcomer who finds every thread taken by a connection still to send its request is not kept waiting for the
// keep-alive of the first one answered: that one gives way as soon as its answer has gone.
TEST_F(ListenerTest, ANewClientWaitingForAThreadIsServedOnceAConnectionIsAnswered) {
    _options.limits.threads = 2;
    Restart();
    const std::string time = "GET /time HTTP/1.1\r\nHost: x\r\n\r\n";
    RawConnection::Kept first(TheService().Port()), second(TheService().Port());
    std::future<int> newcomer = std::async(std::launch::async, [this] { return Client().Get("/time").status; });
    // Time to queue for a thread. Were it later, the first would be idle already and give way at once all the same.
    std::this_thread::sleep_for(300ms);
    EXPECT_THAT(first.Exchange(time).bytes, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(newcomer.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(newcomer.get(), 200);
    EXPECT_TRUE(first.Exchange(time).closed);
    EXPECT_THAT(second.Exchange(time).bytes, testing::StartsWith("HTTP/1.1 200"));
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

}  // namespace
