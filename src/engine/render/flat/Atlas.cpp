#include "engine/render/flat/Atlas.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Repeats the outermost pixels all around, so that filtering never reaches into a neighbour.
std::vector<std::uint8_t> Extruded(int width, int height, int pixelSize, std::span<const std::uint8_t> pixels) {
    const std::size_t rowSize = static_cast<std::size_t>(width) * pixelSize;
    std::vector<std::uint8_t> result;
    result.reserve((rowSize + 2 * pixelSize) * (height + 2));
    for (int y = -1; y <= height; ++y) {
        const auto row = pixels.subspan(std::clamp(y, 0, height - 1) * rowSize, rowSize);
        for (const auto part : {row.first(pixelSize), row, row.last(pixelSize)})
            result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

}  // namespace

AtlasRegion Atlas::Add(int width, int height, std::span<const std::uint8_t> pixels) {
    const int pixelSize = _format == TextureFormat::Rgba8 ? 4 : 1;
    if (width < 1 || height < 1 || width > LargestSide || height > LargestSide ||
        std::ssize(pixels) != width * height * pixelSize)
        throw std::invalid_argument("The picture does not fit into an atlas");

    Shelf& shelf = ShelfFor(width + 2, height + 2);
    const int x = shelf.usedWidth;
    shelf.usedWidth += width + 2;
    shelf.page->SetPixels(x, shelf.y, width + 2, height + 2, Extruded(width, height, pixelSize, pixels));

    constexpr float texel = 1.0f / PageSize;
    return {shelf.page, {(x + 1) * texel, (shelf.y + 1) * texel, width * texel, height * texel}};
}

Atlas::Shelf& Atlas::ShelfFor(int width, int height) {
    for (Shelf& shelf : _shelves) {
        const bool snug = height <= shelf.height && shelf.height <= height * 3 / 2;
        if (snug && shelf.usedWidth + width <= PageSize) return shelf;
    }
    if (_pages.empty() || _usedHeight + height > PageSize) {
        _pages.push_back(std::make_unique<Texture>(PageSize, PageSize, _format));
        _usedHeight = 0;
    }
    _shelves.push_back({_pages.back().get(), _usedHeight, height, 0});
    _usedHeight += height;
    return _shelves.back();
}
