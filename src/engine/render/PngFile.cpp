#include "engine/render/PngFile.h"

#include <SDL_image.h>
#include <SDL_thread.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "engine/render/Picture.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

void WritePng(const Picture& picture, const std::filesystem::path& file, PngAlpha alpha) {
    const Surface rgba(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.pixels.data()), picture.width,
                                           picture.height, 32, 4 * picture.width, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    const Surface rgb(
        alpha == PngAlpha::Keep ? nullptr : SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGB24, 0),
        SDL_FreeSurface);
    SDL_Surface* const written = alpha == PngAlpha::Keep ? rgba.get() : rgb.get();
    if (!written || IMG_SavePNG(written, file.c_str()) != 0)
        throw std::runtime_error("Cannot write " + file.string() + ": " + SDL_GetError());
}

Picture ReadPng(const std::filesystem::path& file) {
    const Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    const Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                       SDL_FreeSurface);
    if (!rgba) throw std::runtime_error("Cannot read " + file.string() + ": " + SDL_GetError());
    Picture picture{rgba->w, rgba->h, {}};
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(rows + static_cast<std::ptrdiff_t>(y) * rgba->pitch, picture.width * 4,
                    picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width * 4);
    return picture;
}

std::pair<int, int> ReadPngSize(const std::filesystem::path& file) {
    // The signature, then the first chunk, which is always the header: its length, "IHDR", and the width and height
    // as big-endian numbers.
    constexpr std::array<unsigned char, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 24> start{};
    std::ifstream stream(file, std::ios::binary);
    stream.read(reinterpret_cast<char*>(start.data()), start.size());
    if (!stream || !std::equal(Signature.begin(), Signature.end(), start.begin()) ||
        std::memcmp(start.data() + 12, "IHDR", 4) != 0)
        throw std::runtime_error("Cannot read " + file.string() + ": not a PNG file");
    const auto number = [&](std::size_t at) {
        return static_cast<int>((std::uint32_t{start[at]} << 24) | (std::uint32_t{start[at + 1]} << 16) |
                                (std::uint32_t{start[at + 2]} << 8) | std::uint32_t{start[at + 3]});
    };
    return {number(16), number(20)};
}

void FreePngThreadState() { SDL_TLSCleanup(); }
