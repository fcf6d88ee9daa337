/*
 * Gathers the pieces of a download in one buffer and unpacks them as a whole on request, leaving
 * the buffer as it was. The gzip probe needs no download: its answer is kept in a record that the
 * Engine holds.
 */
#include "sdk/gamehost/GzipDownloadHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/codec/Compression.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::GameHost {
namespace {

struct GzipSupport {
    std::optional<bool> known;
};

}  // namespace

bool GzipDownloadHandler::IsSupported() {
    auto& support = Engine::Get<GzipSupport>().known;
    if (!support) {
        try {
            // The probe packs and unpacks an empty input. Success is a result being present, even
            // though that result is empty.
            support = Compression::Gunzip(Compression::Gzip({})).has_value();
        } catch (const std::bad_alloc&) {
            // Running out of memory says nothing about gzip support, so the answer stays unset and
            // the next call probes again.
            throw;
        } catch (const std::exception&) {
            support = false;
        }
        if (!*support) Log::Warning("Compression not supported on this platform. Disabling compression.");
    }
    return *support;
}

bool GzipDownloadHandler::ReceiveData(const char* bytes, std::size_t length) {
    if (!bytes || length == 0) return false;
    _buffer.append(bytes, length);
    return true;
}

std::string GzipDownloadHandler::GetDecompressedContent() const {
    std::optional<std::string> content = Compression::Gunzip(_buffer);
    if (!content) throw std::runtime_error("The download is not gzip");
    return std::move(*content);
}

}  // namespace Helvanta::GameHost
