#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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
// Regions stay valid as long as the atlas: a full page is followed by a new one. Each picture goes as high up as it
// fits, so that pictures of any shape share a page closely.
class Atlas {
public:
    static constexpr int PageSize = 1024;
    static constexpr int LargestSide = PageSize - 2;

    explicit Atlas(TextureFormat format) : _format(format) {}

    // Takes tightly packed rows, the top one first. Throws for a side beyond LargestSide.
    AtlasRegion Add(int width, int height, std::span<const std::uint8_t> pixels);
    // Gives back a region that Add made: the next picture of just its size goes there. Pictures that come and go at a
    // few sizes, such as icons drawn at the steps of sprites, so take no more room than those shown at once.
    void Remove(const AtlasRegion& region);

private:
    // A stretch of a page's columns and the first row below what is taken there. A page's spans run from its left edge
    // to its right, so that its free room lies below a skyline.
    struct Span {
        int x, width, y;
    };
    struct Page {
        std::unique_ptr<Texture> texture;
        std::vector<Span> skyline;
    };
    struct Spot {
        Page* page;
        std::size_t span;
        int y;
    };

    Spot SpotFor(int width, int height);
    static std::optional<Spot> LowestSpot(Page& page, int width, int height);
    static void Occupy(std::vector<Span>& skyline, std::size_t first, int width, int bottom);

    // A region given back, with its border.
    struct Room {
        Texture* texture;
        int x, y, width, height;
    };

    TextureFormat _format;
    std::vector<Page> _pages;
    std::vector<Room> _free;
};
