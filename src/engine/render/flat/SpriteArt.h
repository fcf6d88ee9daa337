#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"
#include "engine/render/flat/Atlas.h"

// The picture behind a sprite. It is rasterised when it is first drawn, and anew for each step in size, so that it is
// neither blurred by enlarging nor grainy from shrinking.
//
// One whose rasteriser may run on a worker (a picture decoded from a file, which is slow to make) is made there as
// soon as a size is asked for that it has no raster of, and meanwhile drawn from its raster nearest in size: whoever
// draws it so paints again once WhenMade calls. Only the first of its rasters is made on the spot, by a draw that
// finds none; MayDrawNow asks for one ahead.
class SpriteArt : public std::enable_shared_from_this<SpriteArt> {
public:
    // Makes premultiplied pixels of about that width and height.
    using Rasteriser = std::function<Picture(int width, int height)>;
    enum class Making { OnTheSpot, OnWorkers };

    // `largestSide` is the size in pixels beyond which there is no more detail to be had. A rasteriser made on
    // workers reads nothing but what it holds.
    SpriteArt(Atlas& atlas, Vector2 size, int largestSide, Rasteriser rasteriser, Making making = Making::OnTheSpot);

    Vector2 Size() const { return _size; }
    // The raster to use for covering that many pixels. It has no texture if the picture cannot be made.
    AtlasRegion RasterFor(Vector2 pixels);
    // Whether a draw covering that many pixels would find a raster made, of that size or, for one made on workers,
    // near it; if not, has it made on a worker, to be there from a later frame on.
    bool MayDrawNow(Vector2 pixels);
    // Whether a raster is being made on a worker.
    bool IsMaking() const { return !_onWorkers.empty(); }
    // Calls `then` on the main thread once the rasters being made on workers have come, at once if none is.
    void WhenMade(std::function<void()> then);

private:
    int SideFor(Vector2 pixels) const;
    void Make(int side);
    void MakeOnWorker(int side);
    void Place(int side, const Picture& picture);

    Atlas& _atlas;
    Vector2 _size;
    int _largestSide;
    Rasteriser _rasteriser;
    Making _making;
    // By their longer side.
    std::map<int, AtlasRegion> _rasters;
    std::set<int> _onWorkers;
    std::vector<std::function<void()>> _whenMade;
};
