#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

// Makes the pixels of sprites. All pictures here have premultiplied alpha.
namespace Rasters {

// The size of the view box. Throws for a source that is no SVG or has none.
Vector2 SvgSize(std::string_view source);
// As large as fits the given size.
Picture FromSvg(std::string_view source, int width, int height);
// Each new pixel is the mean of the area that it covers.
Picture Shrunk(const Picture& picture, int width, int height);
// Shrunk in proportion until its longer side is at most `side`; one that is no larger stays as it is.
Picture WithinSide(Picture picture, int side);

}  // namespace Rasters
