/*
 * Turns a downloaded PNG or GIF file into one still Picture, judging it by its first bytes before
 * any pixels are decoded. LoadStillPicture reads 24 bytes, PeekPictureSize takes the claimed size
 * from them, and a size outside GifDecoder's bounds is refused at that point. What passes goes to
 * FirstFrame for a GIF or to ReadPngWithin for a PNG. A refusal comes back as an empty optional,
 * with the reason in `problem` if the caller gave one.
 */
#include "sdk/crosspromo/gif/StillPicture.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/PngFile.h"
#include "engine/render/flat/Rasters.h"
#include "sdk/crosspromo/gif/GifDecoder.h"

namespace Helvanta::CrossPromo {

namespace {

constexpr std::uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Reads four bytes from `at`, highest first, so 00 00 01 2C gives 300. The caller must have
// checked that all four are there.
std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

// A GIF's first frame, read by our own decoder, and only when the whole file reads: a creative cut short is not shown
// at all rather than shown in part.
std::optional<Picture> FirstFrame(const std::filesystem::path& file, std::string* problem) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        GifDecoder decoder(std::move(bytes));
        const GifImage* image = decoder.NextImage();
        if (!image) throw GifError("No frame");
        Picture picture{image->width, image->height,
                        std::vector<std::uint8_t>(std::size_t{4} * image->width * image->height)};
        // `row` counts bytes, while the source offset counts pixels. The rows are turned over: for
        // a 3x2 image `row` is 12, so y = 0 lands at byte 12 and y = 1 at byte 0.
        const std::size_t row = std::size_t{4} * image->width;
        for (int y = 0; y < image->height; ++y)
            std::memcpy(picture.pixels.data() + (image->height - 1 - y) * row,
                        image->rawImage->data() + static_cast<std::size_t>(y) * image->width, row);
        // The rest has to read as well.
        while (decoder.NextImage()) {
        }
        return picture;
    } catch (const GifError& error) {
        if (problem) *problem = file.string() + " is damaged: " + error.what();
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::pair<int, int>> PeekPictureSize(std::span<const std::uint8_t> header) {
    // The signature, then the IHDR chunk's length and name, then its width and height.
    if (header.size() >= 24 && std::memcmp(header.data(), PngSignature, sizeof PngSignature) == 0 &&
        std::memcmp(header.data() + 12, "IHDR", 4) == 0) {
        const std::uint32_t width = BigEndian(header, 16), height = BigEndian(header, 20);
        // Cast to int, 0x80000000 would turn negative. The largest int keeps such a claim huge for
        // whoever checks it against a bound.
        if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::pair<int, int>(0x7FFFFFFF, 0x7FFFFFFF);
        return std::pair<int, int>(static_cast<int>(width), static_cast<int>(height));
    }
    return GifDecoder::PeekSize(header);
}

std::optional<Picture> LoadStillPicture(const std::filesystem::path& file, std::string* problem, int side) {
    const auto refuse = [problem](std::string why) -> std::optional<Picture> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just to the end of a PNG's height: 8 of signature, 4 of chunk length, 4 of
    // chunk name, then 4 each for width and height. A missing or shorter file lowers gcount, and
    // the header shrinks to what was read.
    std::vector<std::uint8_t> header(24);
    in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
    header.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    const std::optional<std::pair<int, int>> size = PeekPictureSize(header);
    if (!size) return refuse(file.string() + " is no picture that can be shown");
    const auto [width, height] = *size;
    if (width <= 0 || height <= 0 || width > GifDecoder::MaxSide || height > GifDecoder::MaxSide ||
        std::int64_t{width} * height > GifDecoder::MaxPixels)
        return refuse(file.string() + " claims " + std::to_string(width) + "x" + std::to_string(height) +
                      " pixels, more than a creative may have");
    if (GifDecoder::PeekSize(header)) {
        std::optional<Picture> frame = FirstFrame(file, problem);
        if (frame && side > 0) frame = Rasters::WithinSide(std::move(*frame), side);
        return frame;
    }
    try {
        // Without a `side`, the longer claimed side is the bound, so the picture should keep its
        // size and can be held against the header. With one, it may rightly come back smaller.
        Picture picture = ReadPngWithin(file, side > 0 ? side : std::max(width, height));
        // What the decoder read must be what the header promised.
        if (side <= 0 && (picture.width != width || picture.height != height))
            return refuse(file.string() + " is not of the size that its header gives");
        return picture;
    } catch (const std::exception& error) {
        return refuse(error.what());
    }
}

}  // namespace Helvanta::CrossPromo
