#include <gmock/gmock.h>

#include "server/support/ServiceFixture.h"

namespace {

using namespace std::chrono_literals;
using ListenerTest = ServiceFixture;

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
    const auto start = std::chrono::steady_clock::now();
    const RawConnection::Received received =
        RawConnection::Exchange(TheService().Port(), request, {.partSize = 1, .pause = 100ms});
    EXPECT_TRUE(received.closed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(Client().Get("/time").status, 200);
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

}  // namespace
