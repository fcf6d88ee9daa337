#pragma once

#include <string>
#include <string_view>

namespace Helvanta::GameHost {

// Buffers a download that came gzipped, and unpacks it. The transports use only its probe of gzip support, which
// decides whether a call's body may be compressed.
class GzipDownloadHandler {
public:
    // Probed once; a platform without the compression library turns compression off for the run.
    static bool IsSupported();

    // False, keeping nothing, for no bytes.
    bool ReceiveData(const char* bytes, std::size_t length);
    const std::string& GetData() const { return _buffer; }
    // Throws std::runtime_error for a body that is not gzip.
    std::string GetDecompressedContent() const;

private:
    std::string _buffer;
};

}  // namespace Helvanta::GameHost
