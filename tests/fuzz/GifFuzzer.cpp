#include "Fuzzer.h"
#include "sdk/crosspromo/gif/GifDecoder.h"

using namespace Helvanta::CrossPromo;

// A creative from the network: every frame handed out is a whole canvas of the header's size, and anything else ends
// in a GifError, never in a crash, a hang or a huge allocation.
void Fuzz(std::string_view input) {
    GifDecoder decoder(std::vector<std::uint8_t>(input.begin(), input.end()));
    try {
        while (const GifImage* image = decoder.NextImage()) {
            Require(image->width == decoder.Width() && image->height == decoder.Height());
            Require(image->rawImage && std::ssize(*image->rawImage) == std::int64_t{image->width} * image->height);
            Require(std::int64_t{image->width} * image->height <= GifDecoder::MaxPixels);
            Require(image->Clone().rawImage != image->rawImage);
        }
    } catch (const GifError&) {
        // Damaged data is refused.
    }
}
