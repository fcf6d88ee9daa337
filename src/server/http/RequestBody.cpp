/*
 * Turns a request's body into plain bytes within a limit: an unencoded one is moved through after
 * a size check, a gzip one is inflated piece by piece, and another encoding is Unreadable.
 */
#include "server/http/RequestBody.h"

#include <array>
#include <memory>
#include <new>

#include "engine/core/Strings.h"

#define ZLIB_CONST
#include <zlib.h>

namespace {

DecodedBody Gunzip(std::string_view packed, std::size_t limit) {
    z_stream stream{};
    // The window size selects the gzip framing.
    if (inflateInit2(&stream, MAX_WBITS + 16) != Z_OK) throw std::bad_alloc();
    // Frees zlib's state on every way out, the early returns and a throwing append included.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<const Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());

    DecodedBody decoded;
    std::array<char, 16 * 1024> piece;
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_out = piece.size();
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t made = piece.size() - stream.avail_out;
        // Checked before the append, so a small body that unpacks hugely is dropped within one
        // piece of the limit; exactly the limit still passes.
        if (decoded.bytes.size() + made > limit) return {DecodedBody::Outcome::TooLarge, {}};
        decoded.bytes.append(piece.data(), made);
    }
    // Input cut short ends here too: inflate gives Z_BUF_ERROR once it can go no further.
    if (status != Z_STREAM_END) return {DecodedBody::Outcome::Unreadable, {}};
    return decoded;
}

}  // namespace

DecodedBody DecodeRequestBody(std::string_view encoding, std::string body, std::size_t limit) {
    if (encoding.empty() || Strings::EqualsIgnoreCase(encoding, "identity")) {
        if (body.size() > limit) return {DecodedBody::Outcome::TooLarge, {}};
        return {DecodedBody::Outcome::Read, std::move(body)};
    }
    if (Strings::EqualsIgnoreCase(encoding, "gzip")) return Gunzip(body, limit);
    return {DecodedBody::Outcome::Unreadable, {}};
}
