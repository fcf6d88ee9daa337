#include "sdk/gamehost/RequestBody.h"

#include "engine/core/codec/Compression.h"
#include "sdk/core/log/Log.h"
#include "sdk/gamehost/GameHostRequestArgs.h"
#include "sdk/gamehost/GzipDownloadHandler.h"

namespace Helvanta::GameHost {

RequestBody RequestBody::Of(const GameHostRequestArgs& args) {
    RequestBody body;
    if (!args.parameters) return body;
    body.headers = args.parameters->Headers();
    std::string form = args.parameters->Encoded();
    if (form.empty()) return body;

    if (args.compressRequest && GzipDownloadHandler::IsSupported()) {
        try {
            std::string packed = Compression::Gzip(form);
            Log::InfoFormat("Compressing request data. Data size after compression is {0:#}% of original size.",
                            static_cast<float>(packed.size()) / static_cast<float>(form.size()) * 100);
            body.headers.emplace_back("Content-Encoding", "gzip");
            form = std::move(packed);
        } catch (const std::exception& error) {
            Log::WarningFormat(
                "Exception while compressing request. Will send uncompressed data. For more details see "
                "the exception:\n{0}",
                error.what());
        }
    }
    body.bytes = std::move(form);
    return body;
}

}  // namespace Helvanta::GameHost
