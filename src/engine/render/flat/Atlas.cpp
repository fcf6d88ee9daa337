/*
 * Packs pictures, each with a border of one pixel, into square pages. Add takes a returned room of
 * exactly the right size if there is one; otherwise SpotFor finds a page, LowestSpot a place along
 * its skyline, and Occupy moves the skyline below the picture. Remove only lists the room for
 * reuse and leaves the skyline alone.
 */
#include "engine/render/flat/Atlas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Repeats the outermost pixels all around, so that filtering never reaches into a neighbour.
std::vector<std::uint8_t> Extruded(int width, int height, int pixelSize, std::span<const std::uint8_t> pixels) {
    const std::size_t rowSize = static_cast<std::size_t>(width) * pixelSize;
    std::vector<std::uint8_t> result;
    result.reserve((rowSize + 2 * pixelSize) * (height + 2));
    for (int y = -1; y <= height; ++y) {
        // Rows -1 and height are clamped to the first and last, so a picture of 2 by 2 becomes 4
        // by 4.
        const auto row = pixels.subspan(std::clamp(y, 0, height - 1) * rowSize, rowSize);
        for (const auto part : {row.first(pixelSize), row, row.last(pixelSize)})
            result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

}  // namespace

AtlasRegion Atlas::Add(int width, int height, std::span<const std::uint8_t> pixels) {
    const int pixelSize = _format == TextureFormat::Rgba8 ? 4 : 1;
    // The sides are checked before they are multiplied, which keeps the product well within an
    // int.
    if (width < 1 || height < 1 || width > LargestSide || height > LargestSide ||
        std::ssize(pixels) != width * height * pixelSize)
        throw std::invalid_argument("The picture does not fit into an atlas");

    Texture* texture = nullptr;
    int x = 0, y = 0;
    if (const auto room = std::ranges::find_if(
            _free, [&](const Room& room) { return room.width == width + 2 && room.height == height + 2; });
        room != _free.end()) {
        texture = room->texture, x = room->x, y = room->y;
        _free.erase(room);
    } else {
        const Spot spot = SpotFor(width + 2, height + 2);
        // Read before Occupy, which replaces the span at this index.
        texture = spot.page->texture.get(), x = spot.page->skyline[spot.span].x, y = spot.y;
        Occupy(spot.page->skyline, spot.span, width + 2, spot.y + height + 2);
    }
    texture->SetPixels(x, y, width + 2, height + 2, Extruded(width, height, pixelSize, pixels));

    constexpr float texel = 1.0f / PageSize;
    // The border is left out: a picture placed at x = 0 starts at 1/1024.
    return {texture, {(x + 1) * texel, (y + 1) * texel, width * texel, height * texel}};
}

void Atlas::Remove(const AtlasRegion& region) {
    // Undoes the scaling in Add, and the callers' -1 and +2 put the border back.
    const auto texels = [](float length) { return static_cast<int>(std::lround(length * PageSize)); };
    _free.push_back({region.texture, texels(region.uv.x) - 1, texels(region.uv.y) - 1, texels(region.uv.width) + 2,
                     texels(region.uv.height) + 2});
}

Atlas::Spot Atlas::SpotFor(int width, int height) {
    for (Page& page : _pages) {
        if (const std::optional<Spot> spot = LowestSpot(page, width, height)) return *spot;
    }
    // Growing the list moves the pages, but not the textures, which regions point to.
    _pages.push_back({std::make_unique<Texture>(PageSize, PageSize, _format), {{0, PageSize, 0}}});
    // An empty page has room for whatever Add lets through: 1022 and the border make exactly 1024.
    return *LowestSpot(_pages.back(), width, height);
}

// Where the picture's bottom would come highest, with its left edge at the start of a span.
std::optional<Atlas::Spot> Atlas::LowestSpot(Page& page, int width, int height) {
    std::optional<Spot> best;
    const std::vector<Span>& skyline = page.skyline;
    for (std::size_t first = 0; first < skyline.size() && skyline[first].x + width <= PageSize; ++first) {
        int y = 0;
        for (std::size_t span = first; span < skyline.size() && skyline[span].x < skyline[first].x + width; ++span)
            y = std::max(y, skyline[span].y);
        // On a tie the leftmost spot stays. With spans reaching down to 40 at x = 0 and to 0 at x
        // = 100, a narrow picture goes to x = 100.
        if (y + height <= PageSize && (!best || y < best->y)) best = Spot{&page, first, y};
    }
    return best;
}

void Atlas::Occupy(std::vector<Span>& skyline, std::size_t first, int width, int bottom) {
    const int x = skyline[first].x, end = x + width;
    std::size_t past = first;
    while (past < skyline.size() && skyline[past].x + skyline[past].width <= end) ++past;
    // A span covered in part keeps its right end: 150 columns from x = 0 over spans of 100 and 924
    // remove the first and cut the second to 874 from x = 150.
    if (past < skyline.size() && skyline[past].x < end) {
        skyline[past].width -= end - skyline[past].x;
        skyline[past].x = end;
    }
    skyline.erase(skyline.begin() + first, skyline.begin() + past);
    skyline.insert(skyline.begin() + first, {x, width, bottom});

    // Neighbours at the same height are one span.
    if (first + 1 < skyline.size() && skyline[first + 1].y == bottom) {
        skyline[first].width += skyline[first + 1].width;
        skyline.erase(skyline.begin() + first + 1);
    }
    // The right neighbour was merged first, so `first` still names the new span and all three can
    // become one.
    if (first > 0 && skyline[first - 1].y == bottom) {
        skyline[first - 1].width += skyline[first].width;
        skyline.erase(skyline.begin() + first);
    }
}
