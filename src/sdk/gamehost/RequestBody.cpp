/*
 * Builds the bytes and headers of a call from its form. Compression is only an attempt: when it
 * fails, the plain form goes out without the gzip header.
 */
#include "sdk/gamehost/RequestBody.h"

#include "engine/core/codec/Compression.h"
#include "sdk/core/log/Log.h"
#include "sdk/gamehost/GameHostRequestArgs.h"
#include "sdk/gamehost/GzipDownloadHandler.h"

namespace Helvanta::GameHost {

bool RequestBody::Compresses(const GameHostRequestArgs& args) {
    return args.compressRequest && GzipDownloadHandler::IsSupported();
}

RequestBody RequestBody::Of(const GameHostRequestArgs& args) {
    return Of(args.parameters ? &*args.parameters : nullptr, Compresses(args));
}

RequestBody RequestBody::Of(const RequestForm* fields, bool compress) {
    RequestBody body;
    if (!fields) return body;
    body.headers = fields->Headers();
    std::string form = fields->Encoded();
    // The form's headers are kept even when there is nothing to send. Leaving here also keeps the
    // size below from being a zero divisor.
    if (form.empty()) return body;

    if (compress) {
        try {
            std::string packed = Compression::Gzip(form);
            // A form of 1000 bytes packed into 250 is logged as 25%.
            Log::InfoFormat("Compressing request data. Data size after compression is {0:#}% of original size.",
                            static_cast<float>(packed.size()) / static_cast<float>(form.size()) * 100);
            // Added only once packing has worked, and the form is replaced last, so an exception
            // leaves both the plain form and its headers intact.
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
