#include "engine/render/flat/SpriteArt.h"

#include <SDL_thread.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/async/Worker.h"

namespace {

constexpr std::array Sides{16, 24, 32, 44, 60, 80, 108, 144, 200, 280, 400, 560, 780, 1020};
static_assert(Sides.back() < Atlas::LargestSide);

constexpr const char* Rasterising = "Rasterising a sprite";

// A picture made on a worker, or why it could not be.
struct Made {
    std::optional<Picture> picture;
    std::string problem;
};

Made MadeOnWorker(const SpriteArt::Rasteriser& rasteriser, Vector2 size) {
    Made made;
    try {
        made.picture = rasteriser(static_cast<int>(size.x), static_cast<int>(size.y));
    } catch (const std::exception& error) {
        made.problem = error.what();
    }
    // What SDL keeps for this thread, such as the text of its last error, would otherwise stay for as long as the
    // worker's thread, which outlives the job.
    SDL_TLSCleanup();
    return made;
}

// Hands a picture made on a worker back to the main thread; none when the job was dropped.
Task<> Delivered(Task<Made> making, std::function<void(std::optional<Made>)> place) {
    place(co_await making.SuppressCancellation());
}

}  // namespace

SpriteArt::SpriteArt(Atlas& atlas, Vector2 size, int largestSide, Rasteriser rasteriser, Making making)
    : _atlas(atlas), _size(size), _largestSide(largestSide), _rasteriser(std::move(rasteriser)), _making(making) {}

int SpriteArt::SideFor(Vector2 pixels) const {
    const Vector2 proportions = _size / std::max(_size.x, _size.y);
    const float wanted = std::max(pixels.x / proportions.x, pixels.y / proportions.y);
    return std::min(*std::lower_bound(Sides.begin(), Sides.end() - 1, wanted), _largestSide);
}

AtlasRegion SpriteArt::RasterFor(Vector2 pixels) {
    const int side = SideFor(pixels);
    if (const auto made = _rasters.find(side); made != _rasters.end()) return made->second;
    if (_making == Making::OnWorkers && !_rasters.empty()) {
        MakeOnWorker(side);
        // The nearest in size stands in for it until it comes.
        const auto above = _rasters.lower_bound(side);
        if (above == _rasters.begin()) return above->second;
        const auto below = std::prev(above);
        return above == _rasters.end() || side - below->first < above->first - side ? below->second : above->second;
    }
    Make(side);
    return _rasters.at(side);
}

bool SpriteArt::MayDrawNow(Vector2 pixels) {
    const int side = SideFor(pixels);
    if (_rasters.contains(side) || _making == Making::OnTheSpot) return true;
    MakeOnWorker(side);
    return !_rasters.empty();
}

void SpriteArt::WhenMade(std::function<void()> then) {
    if (_onWorkers.empty()) return then();
    _whenMade.push_back(std::move(then));
}

void SpriteArt::Make(int side) {
    const Vector2 size = glm::max(glm::round(_size / std::max(_size.x, _size.y) * static_cast<float>(side)), 1.0f);
    Picture picture;
    if (!Guarded(Rasterising, [&] { picture = _rasteriser(static_cast<int>(size.x), static_cast<int>(size.y)); }))
        picture = {};
    Place(side, picture);
}

void SpriteArt::MakeOnWorker(int side) {
    if (!_onWorkers.insert(side).second) return;
    const Vector2 size = glm::max(glm::round(_size / std::max(_size.x, _size.y) * static_cast<float>(side)), 1.0f);
    const auto place = [art = weak_from_this(), side](std::optional<Made> made) {
        const std::shared_ptr<SpriteArt> self = art.lock();
        if (!self) return;
        self->_onWorkers.erase(side);
        // A draw that could not wait made it meanwhile; a dropped job is asked for again by the next draw.
        if (made && !self->_rasters.contains(side)) {
            if (!made->picture) EngineLog::Error(std::string(Rasterising) + ": " + made->problem);
            self->Place(side, made->picture.value_or(Picture{}));
        }
        if (!self->_onWorkers.empty()) return;
        for (const auto& then : std::exchange(self->_whenMade, {})) then();
    };
    try {
        Delivered(RunOnWorker([rasteriser = _rasteriser, size] { return MadeOnWorker(rasteriser, size); }), place)
            .Forget();
    } catch (const std::system_error&) {
        // No thread to be had: it is made on the spot.
        _onWorkers.erase(side);
        Make(side);
    }
}

void SpriteArt::Place(int side, const Picture& picture) {
    AtlasRegion& raster = _rasters[side];
    if (picture.width > 0 && picture.height > 0)
        Guarded(Rasterising, [&] { raster = _atlas.Add(picture.width, picture.height, picture.pixels); });
}
