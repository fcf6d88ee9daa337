/*
 * Makes sprite pixels in two ways: SDL_image draws SVG text at a wanted size, and finished
 * pictures are scaled down by averaging areas. WithinSide works out a proportional size and leaves
 * the averaging to Shrunk, which runs the same one-way pass twice. The SVG functions don't depend
 * on each other and report failure by throwing std::runtime_error.
 */
#include "engine/render/flat/Rasters.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace {

// Shrinks every row to a width and writes it as a column, so that doing it twice shrinks both ways.
Picture ShrunkAndTransposed(const Picture& picture, int width) {
    Picture result{picture.height, width, std::vector<std::uint8_t>(std::size_t{4} * picture.height * width)};
    // Source pixels per new pixel. Going from 5 to 2 gives 2.5: the first new pixel takes pixels 0
    // and 1 whole and half of 2, the second the other half of 2 and all of 3 and 4.
    const float step = static_cast<float>(picture.width) / width;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = &picture.pixels[4 * y * picture.width];
        for (int x = 0; x < width; ++x) {
            const float from = x * step, to = from + step;
            float sum[4] = {};
            // The check against the picture's width keeps a rounded-up `to` from reading past the
            // row.
            for (int source = static_cast<int>(from); source < to && source < picture.width; ++source) {
                const float share = std::min(to, source + 1.0f) - std::max(from, static_cast<float>(source));
                for (int channel = 0; channel < 4; ++channel) sum[channel] += row[4 * source + channel] * share;
            }
            std::uint8_t* target = &result.pixels[4 * (x * picture.height + y)];
            // Dividing by the step turns the weighted sum into a mean; 0.5 rounds it, and the cap
            // keeps 255.5 from overflowing the byte.
            for (int channel = 0; channel < 4; ++channel)
                target[channel] = static_cast<std::uint8_t>(std::min(sum[channel] / step + 0.5f, 255.0f));
        }
    }
    return result;
}

}  // namespace

Vector2 Rasters::SvgSize(std::string_view source) {
    pugi::xml_document document;
    if (const auto parsed = document.load_buffer(source.data(), source.size()); !parsed)
        throw std::runtime_error(parsed.description());

    std::istringstream viewBox(document.child("svg").attribute("viewBox").value());
    // Numbers are read with a decimal point whatever the global locale is.
    viewBox.imbue(std::locale::classic());
    Rect box;
    // A missing element or attribute yields empty text, so it fails here too.
    if (!(viewBox >> box.x >> box.y >> box.width >> box.height) || box.Empty())
        throw std::runtime_error("the picture needs an svg element with a viewBox");
    return box.Size();
}

Picture Rasters::FromSvg(std::string_view source, int width, int height) {
    // The stream reads the caller's bytes in place, and loading doesn't close it, so it is closed
    // here.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(source.data(), static_cast<int>(source.size())), SDL_RWclose);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        IMG_LoadSizedSVG_RW(stream.get(), width, height), SDL_FreeSurface);
    if (!surface) throw std::runtime_error(IMG_GetError());

    // Sized by the surface, not by the request, since keeping the proportions can leave one side
    // smaller. Rows are packed tightly here, whereas the surface's pitch may include padding.
    Picture picture{surface->w, surface->h, std::vector<std::uint8_t>(std::size_t{4} * surface->w * surface->h)};
    // The only format it takes has alpha in the same byte as ours, and the order of the colours does not matter.
    if (SDL_PremultiplyAlpha(surface->w, surface->h, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch,
                             SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(), 4 * surface->w) != 0)
        throw std::runtime_error(SDL_GetError());
    return picture;
}

Picture Rasters::Shrunk(const Picture& picture, int width, int height) {
    // From 400x200 to 100x50, the first pass gives 200x100 on its side, and the second 100x50
    // upright again.
    return ShrunkAndTransposed(ShrunkAndTransposed(picture, width), height);
}

Picture Rasters::WithinSide(Picture picture, int side) {
    const int longer = std::max(picture.width, picture.height);
    if (longer <= side) return picture;
    // Rounds to nearest: 300x200 within 100 becomes 100x67. A very thin picture keeps at least one
    // pixel.
    const auto shrunk = [&](int length) { return std::max(1, (length * side + longer / 2) / longer); };
    return Shrunk(picture, shrunk(picture.width), shrunk(picture.height));
}
