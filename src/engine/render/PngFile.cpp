#include "engine/render/PngFile.h"

#include <SDL_image.h>

#include <memory>
#include <stdexcept>

#include "engine/render/Picture.h"

void WritePng(const Picture& picture, const std::filesystem::path& file) {
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    const Surface rgba(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.pixels.data()), picture.width,
                                           picture.height, 32, 4 * picture.width, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    const Surface rgb(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface);
    if (!rgb || IMG_SavePNG(rgb.get(), file.c_str()) != 0)
        throw std::runtime_error("Cannot write " + file.string() + ": " + SDL_GetError());
}
