/*
 * Feeds raw and Base64-wrapped bytes to TryDecompress, which must also undo Compress exactly.
 */
#include "Fuzzer.h"
#include "engine/core/codec/Base64.h"
#include "framework/extensions/StringZipExtensions.h"

void Fuzz(std::string_view input) {
    using namespace StringZipExtensions;
    TryDecompress(input);
    TryDecompress(Base64::Encode(input));
    Require(TryDecompress(Compress(input)) == input);
}
