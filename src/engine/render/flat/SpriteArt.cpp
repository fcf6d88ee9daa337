/*
 * Picks a size step for each request and rasterises the picture once per step, keeping the region
 * for later requests.
 */
#include "engine/render/flat/SpriteArt.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace {

// Must stay ascending for the binary search in StepFor.
constexpr std::array Sides{16, 24, 32, 44, 60, 80, 108, 144, 200, 280, 400, 560, 780, 1020};
static_assert(Sides.back() < Atlas::LargestSide);

}  // namespace

SpriteArt::SpriteArt(Atlas& atlas, Vector2 size, int largestSide, Rasteriser rasteriser)
    : _atlas(atlas), _size(size), _largestSide(largestSide), _rasteriser(std::move(rasteriser)) {}

// The search stops before the last step, which thus answers for anything larger: 33 gives 44, and
// 5000 gives 1020.
int SpriteArt::StepFor(float pixels) { return *std::lower_bound(Sides.begin(), Sides.end() - 1, pixels); }

AtlasRegion SpriteArt::RasterFor(Vector2 pixels) {
    const Vector2 proportions = _size / std::max(_size.x, _size.y);
    // The longer side that covers both directions: art of 200x100 covering 50x40 needs max(50, 80)
    // = 80, so 80x40.
    const float wanted = std::max(pixels.x / proportions.x, pixels.y / proportions.y);
    const int side = std::min(StepFor(wanted), _largestSide);

    const auto [raster, isNew] = _rasters.try_emplace(side);
    // The entry exists before the rasteriser runs, so a failure isn't tried again on later
    // requests.
    if (isNew) {
        Guarded("Rasterising a sprite", [&] {
            const Vector2 size = glm::max(glm::round(proportions * static_cast<float>(side)), 1.0f);
            const Picture picture = _rasteriser(static_cast<int>(size.x), static_cast<int>(size.y));
            raster->second = _atlas.Add(picture.width, picture.height, picture.pixels);
        });
    }
    return raster->second;
}
