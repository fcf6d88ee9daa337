#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Picture.h"

namespace Helvanta::CrossPromo {

// The still picture of a downloaded creative or icon (a PNG, or the first frame of a GIF), read only when its header
// gives a size within the decoder's bounds: a file from the network must not ask for gigabytes before it is read.
// None for a missing, damaged, unknown or oversized file, and then `problem` says why. It logs nothing, so that a
// worker may call it. With a `side`, it comes shrunk to at most that on its longer side; a PNG is then read and shrunk
// a row at a time, never whole.
std::optional<Picture> LoadStillPicture(const std::filesystem::path& file, std::string* problem = nullptr,
                                        int side = 0);

// The width and height its PNG or GIF header claims; none when it has neither header.
std::optional<std::pair<int, int>> PeekPictureSize(std::span<const std::uint8_t> header);

}  // namespace Helvanta::CrossPromo
