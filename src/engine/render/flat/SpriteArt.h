#pragma once

#include <functional>
#include <map>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"
#include "engine/render/flat/Atlas.h"

// The picture behind a sprite. It is rasterised when it is first drawn, and anew for each step in size, so that it is
// neither blurred by enlarging nor grainy from shrinking.
class SpriteArt {
public:
    // Makes premultiplied pixels of about that width and height.
    using Rasteriser = std::function<Picture(int width, int height)>;

    // `largestSide` is the size in pixels beyond which there is no more detail to be had.
    SpriteArt(Atlas& atlas, Vector2 size, int largestSide, Rasteriser rasteriser);

    // The side, of the steps that sprites are rasterised at, that covers that many pixels; the last step for more.
    static int StepFor(float pixels);

    Vector2 Size() const { return _size; }
    // The raster to use for covering that many pixels. It has no texture if the picture cannot be made.
    AtlasRegion RasterFor(Vector2 pixels);

private:
    Atlas& _atlas;
    Vector2 _size;
    int _largestSide;
    Rasteriser _rasteriser;
    // By their longer side.
    std::map<int, AtlasRegion> _rasters;
};
