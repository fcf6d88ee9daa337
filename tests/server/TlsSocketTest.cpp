#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "server/http/TlsSocket.h"

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

// A connection closed (its deadline passed) while the wait of its read had just ended, and the descriptor's number
// taken at once by something else of the process (a connection accepted meanwhile): the read must not go on with that
// number and take what came for the other.
TEST(TlsSocketTest, AReadWhoseConnectionClosedMeanwhileLeavesTheNextHolderOfItsDescriptorAlone) {
    asio::io_context loop;
    auto strand = asio::make_strand(loop);
    tcp::acceptor acceptor(loop, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    tcp::socket client(loop);
    client.connect(acceptor.local_endpoint());
    tcp::socket accepted(strand);
    acceptor.accept(accepted);
    const std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    TlsSocket tls(std::move(accepted), context.get());
    const int descriptor = static_cast<int>(tls.Plain().native_handle());

    std::promise<boost::system::error_code> ended;
    tls.async_handshake([&ended](boost::system::error_code error) { ended.set_value(error); });
    int stranger[2] = {-1, -1};
    asio::post(strand, [&] {
        // The client's bytes end the read's wait while this holds the connection's strand, so that the read goes
        // on only after the close below.
        const char hello[] = "hello";
        client.send(asio::buffer(hello, sizeof hello));
        std::this_thread::sleep_for(200ms);
        tls.Close();
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, stranger), 0);
        if (stranger[0] != descriptor) {
            ASSERT_EQ(::dup2(stranger[0], descriptor), descriptor);
            ::close(stranger[0]);
            stranger[0] = descriptor;
        }
        const char theirs[] = "theirs";
        ASSERT_EQ(::send(stranger[1], theirs, sizeof theirs, 0), static_cast<ssize_t>(sizeof theirs));
    });
    std::thread second([&loop] { loop.run(); });
    std::future<boost::system::error_code> result = ended.get_future();
    std::thread first([&loop] { loop.run(); });
    ASSERT_EQ(result.wait_for(5s), std::future_status::ready);
    const boost::system::error_code why = result.get();
    EXPECT_TRUE(why) << why.message();
    fprintf(stderr, "handshake ended: %s\n", why.message().c_str());
    first.join();
    second.join();

    char left[16];
    EXPECT_EQ(::recv(stranger[0], left, sizeof left, MSG_DONTWAIT), 7) << "the closed connection read another's bytes";
    ::close(stranger[0]);
    ::close(stranger[1]);
}

}  // namespace
