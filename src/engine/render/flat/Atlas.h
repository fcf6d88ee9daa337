#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

// Where a picture lies in a texture, in the texture's own coordinates: uv.y is its top row.
struct AtlasRegion {
    Texture* texture = nullptr;
    Rect uv{0, 0, 1, 1};

    // The texture coordinate of a point of the picture, counted from (0, 0) at its bottom left to (1, 1).
    Vector2 At(Vector2 point) const { return {uv.x + point.x * uv.width, uv.y + (1 - point.y) * uv.height}; }
};

// Packs small pictures into a few textures, so that they can be drawn together.
// Regions stay valid as long as the atlas: a full page is followed by a new one.
class Atlas {
public:
    static constexpr int PageSize = 1024;
    static constexpr int LargestSide = PageSize - 2;

    explicit Atlas(TextureFormat format) : _format(format) {}

    // Takes tightly packed rows, the top one first. Throws for a side beyond LargestSide.
    AtlasRegion Add(int width, int height, std::span<const std::uint8_t> pixels);

private:
    struct Shelf {
        Texture* page;
        int y, height, usedWidth;
    };

    Shelf& ShelfFor(int width, int height);

    TextureFormat _format;
    std::vector<std::unique_ptr<Texture>> _pages;
    std::vector<Shelf> _shelves;
    int _usedHeight = 0;
};
