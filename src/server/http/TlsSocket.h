#pragma once

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <boost/asio/compose.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/beast/core/buffers_prefix.hpp>
#include <boost/beast/core/error.hpp>
#include <cerrno>
#include <type_traits>
#include <utility>

// A TLS connection on one of Asio's sockets, in which OpenSSL reads and writes the socket itself: beside OpenSSL's own
// buffers, which it lets go of while a connection idles, a connection holds none, so that a crowd of idle phones or of
// strangers who drip their handshakes costs the service a few kilobytes each. Every operation ends in a later call
// than the one that began it, as Asio's own do. One operation at a time, on one strand.
class TlsSocket {
public:
    using Socket = boost::asio::ip::tcp::socket;
    using executor_type = Socket::executor_type;

    TlsSocket(Socket socket, SSL_CTX* context) : _socket(std::move(socket)), _ssl(SSL_new(context)) {
        if (!_ssl) throw std::bad_alloc();
        boost::system::error_code ignored;
        _socket.non_blocking(true, ignored);
        SSL_set_fd(_ssl, static_cast<int>(_socket.native_handle()));
        SSL_set_accept_state(_ssl);
        // Each write gives back what left in whole records. Without it OpenSSL takes a write that waited for the
        // socket only when it is retried with the length it first had, and an answer that begins with one write and
        // goes on in pieces of another length would end its connection halfway, as it did for a large answer to a
        // client that read it slowly.
        SSL_set_mode(_ssl, SSL_MODE_ENABLE_PARTIAL_WRITE);
    }
    TlsSocket(const TlsSocket&) = delete;
    ~TlsSocket() { SSL_free(_ssl); }

    executor_type get_executor() { return _socket.get_executor(); }
    Socket& Plain() { return _socket; }

    template <class Handler>
    auto async_handshake(Handler&& handler) {
        return Start<void(boost::system::error_code)>(std::forward<Handler>(handler),
                                                      [](SSL* ssl, std::size_t&) { return SSL_do_handshake(ssl); });
    }

    template <class Buffers, class Handler>
    auto async_read_some(const Buffers& buffers, Handler&& handler) {
        const boost::asio::mutable_buffer into = boost::beast::buffers_front(buffers);
        return Start<void(boost::system::error_code, std::size_t)>(
            std::forward<Handler>(handler), [into](SSL* ssl, std::size_t& size) {
                return into.size() == 0 ? 1 : SSL_read_ex(ssl, into.data(), into.size(), &size);
            });
    }

    template <class Buffers, class Handler>
    auto async_write_some(const Buffers& buffers, Handler&& handler) {
        const boost::asio::const_buffer from = boost::beast::buffers_front(buffers);
        return Start<void(boost::system::error_code, std::size_t)>(
            std::forward<Handler>(handler), [from](SSL* ssl, std::size_t& size) {
                return from.size() == 0 ? 1 : SSL_write_ex(ssl, from.data(), from.size(), &size);
            });
    }

    // Writes what the socket takes now, without waiting: how much that was (0 as well when it failed; the write that
    // follows tells why, and goes on from there).
    std::size_t WriteNow(const void* data, std::size_t size) {
        std::size_t total = 0;
        while (total < size && _socket.is_open()) {
            ERR_clear_error();
            std::size_t written = 0;
            if (SSL_write_ex(_ssl, static_cast<const char*>(data) + total, size - total, &written) != 1) break;
            total += written;
        }
        return total;
    }

    // Says goodbye when the handshake was made, without waiting for the client's, and sends nothing more.
    void EndSending() {
        if (SSL_is_init_finished(_ssl)) {
            ERR_clear_error();
            SSL_shutdown(_ssl);
        }
        boost::system::error_code ignored;
        _socket.shutdown(Socket::shutdown_send, ignored);
    }

    void Close() {
        boost::system::error_code ignored;
        _socket.close(ignored);
    }

private:
    // One step of OpenSSL, tried again each time the socket is ready for what it waits for.
    template <class Step, bool Sized>
    struct Operation {
        TlsSocket& tls;
        Step step;
        bool waited = false;

        template <class Self>
        void operator()(Self& self, boost::system::error_code error = {}) {
            std::size_t size = 0;
            // A wait that ended just before the connection was closed (its deadline passed, say) steps no more:
            // OpenSSL would read or write the descriptor's number, which a connection accepted since may hold.
            if (!error && !tls._socket.is_open()) error = boost::asio::error::operation_aborted;
            if (error) return Finish(self, error, 0);
            ERR_clear_error();
            const int done = step(tls._ssl, size);
            if (done == 1) return Finish(self, {}, size);
            const int reason = SSL_get_error(tls._ssl, done);
            if (reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE) {
                waited = true;
                return tls._socket.async_wait(reason == SSL_ERROR_WANT_READ ? Socket::wait_read : Socket::wait_write,
                                              std::move(self));
            }
            Finish(self, Failure(reason), 0);
        }

        // What went wrong: the end of the stream when the client simply went.
        static boost::system::error_code Failure(int reason) {
            const unsigned long queued = ERR_get_error();
            if (reason == SSL_ERROR_ZERO_RETURN || (reason == SSL_ERROR_SYSCALL && queued == 0 && errno == 0))
                return boost::asio::error::eof;
            if (queued != 0) return {static_cast<int>(queued), boost::asio::error::get_ssl_category()};
            if (reason == SSL_ERROR_SYSCALL && errno != 0) return {errno, boost::system::system_category()};
            return boost::asio::ssl::error::stream_truncated;
        }

        template <class Self>
        void Finish(Self& self, boost::system::error_code error, std::size_t size) {
            if (waited) return Complete(self, error, size);
            boost::asio::post(tls._socket.get_executor(),
                              [self = std::move(self), error, size]() mutable { Complete(self, error, size); });
        }

        template <class Self>
        static void Complete(Self& self, boost::system::error_code error, std::size_t size) {
            if constexpr (Sized)
                self.complete(error, size);
            else
                self.complete(error);
        }
    };

    template <class Signature, class Handler, class Step>
    auto Start(Handler&& handler, Step step) {
        constexpr bool Sized = !std::is_same_v<Signature, void(boost::system::error_code)>;
        return boost::asio::async_compose<Handler, Signature>(Operation<Step, Sized>{*this, std::move(step)}, handler,
                                                              _socket);
    }

    Socket _socket;
    SSL* _ssl;
};
