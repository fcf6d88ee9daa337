#include "engine/scene/PictureChanges.h"

#include <vector>

namespace {

std::vector<std::uint64_t> counts;

}  // namespace

std::uint64_t PictureChanges::Of(unsigned picture) { return picture < counts.size() ? counts[picture] : 0; }

void PictureChanges::Note(unsigned picture) {
    if (picture >= counts.size()) counts.resize(picture + 1);
    ++counts[picture];
}
