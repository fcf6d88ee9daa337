/*
 * Compresses and restores data held in strings with zlib, either in gzip framing or as a bare
 * deflate stream. Both directions set up a z_stream for the wanted framing, tie its release to a
 * StreamEnd and let Pump run the stream step by step. Failed set-up throws bad_alloc, while
 * unusable input to the unpacking side comes back as an empty optional.
 */
#include "engine/core/codec/Compression.h"

#include <array>
#include <memory>
#include <stdexcept>

#define ZLIB_CONST
#include <zlib.h>

namespace {
// zlib selects the framing through the window size.
constexpr int GzipFraming = MAX_WBITS + 16;
// A negative window size tells zlib to expect and write no header, trailer or checksum, so damage
// shows only where it breaks the deflate coding itself.
constexpr int NoFraming = -MAX_WBITS;

using StreamEnd = std::unique_ptr<z_stream, int (*)(z_stream*)>;

// Runs the stream over the input until it ends, fails or has produced more than the limit.
std::optional<std::string> Pump(z_stream& stream, int (*step)(z_stream*, int), int flush, std::string_view input,
                                std::size_t sizeLimit) {
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());

    std::string output;
    std::array<char, 16 * 1024> piece;
    int status = Z_OK;
    // The size is tested between pieces, so the output can pass the limit by at most one piece of
    // 16 KiB before the loop stops and the result is dropped.
    while (status == Z_OK && output.size() <= sizeLimit) {
        stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_out = piece.size();
        status = step(&stream, flush);
        output.append(piece.data(), piece.size() - stream.avail_out);
    }
    // Input that is cut short ends here too: inflate reports Z_BUF_ERROR once it can make no more
    // progress, which is not Z_STREAM_END.
    if (status != Z_STREAM_END || output.size() > sizeLimit) return std::nullopt;
    return output;
}

std::string Pack(std::string_view bytes, int framing) {
    constexpr int memoryLevel = 8;
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, framing, memoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const StreamEnd end(&stream, deflateEnd);
    // With Z_FINISH, deflate returns Z_OK while it still needs output room and Z_STREAM_END when
    // done, as Pump's loop expects.
    return Pump(stream, deflate, Z_FINISH, bytes, SIZE_MAX).value();
}

std::optional<std::string> Unpack(std::string_view bytes, int framing, std::size_t sizeLimit) {
    z_stream stream{};
    if (inflateInit2(&stream, framing) != Z_OK) throw std::bad_alloc();
    const StreamEnd end(&stream, inflateEnd);
    return Pump(stream, inflate, Z_NO_FLUSH, bytes, sizeLimit);
}
}  // namespace

std::string Compression::Gzip(std::string_view bytes) { return Pack(bytes, GzipFraming); }

std::optional<std::string> Compression::Gunzip(std::string_view bytes, std::size_t sizeLimit) {
    return Unpack(bytes, GzipFraming, sizeLimit);
}

std::string Compression::Deflate(std::string_view bytes) { return Pack(bytes, NoFraming); }

std::optional<std::string> Compression::Inflate(std::string_view bytes, std::size_t sizeLimit) {
    return Unpack(bytes, NoFraming, sizeLimit);
}
