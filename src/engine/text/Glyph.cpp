/*
 * Turns the outline of a letter into a signed distance field and stores it in the atlas. MakeField
 * scales the outline from em to texels, leaves a margin as wide as the reach, and feeds the
 * segments to a DistanceField. That keeps two values per texel: the squared distance to the
 * nearest segment and the change of winding there. Pixels joins them into size and sign, so it
 * must come after the last segment.
 */
#include "engine/text/Glyph.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/text/FontFace.h"

namespace {

constexpr float TexelsPerEm = 50;
constexpr float ReachInTexels = Glyph::Reach * TexelsPerEm;

// The distances from the centres of texels to an outline, given in texels from the bottom left.
class DistanceField {
public:
    // Texels that no segment comes near keep the full reach, 10 texels, and so end up at 0 or 255.
    DistanceField(int width, int height)
        : _width(width),
          _height(height),
          _squared(width * height, ReachInTexels * ReachInTexels),
          _turns(width * height) {}

    void AddSegment(Vector2 from, Vector2 to) {
        MeasureAround(from, to);
        CountCrossings(from, to);
    }

    // Top row first; the edge is at the middle value and the inside above it.
    std::vector<std::uint8_t> Pixels() const {
        std::vector<std::uint8_t> pixels;
        pixels.reserve(_squared.size());
        for (int y = _height - 1; y >= 0; --y) {
            int winding = 0;
            for (int index = y * _width; index < (y + 1) * _width; ++index) {
                // Summing the turns from the left gives the winding number; anything but 0 is
                // inside, so overlapping contours stay filled.
                winding += _turns[index];
                const float distance = std::sqrt(_squared[index]) / ReachInTexels;
                // With a reach of 10, a texel 5 inside the edge gives 191, one 5 outside gives 64.
                pixels.push_back(
                    static_cast<std::uint8_t>(127.5f * (1 + (winding != 0 ? distance : -distance)) + 0.5f));
            }
        }
        return pixels;
    }

private:
    void MeasureAround(Vector2 from, Vector2 to) {
        const glm::ivec2 low = glm::max(glm::ivec2(glm::min(from, to) - ReachInTexels), 0);
        const glm::ivec2 high = glm::min(glm::ivec2(glm::max(from, to) + ReachInTexels), {_width - 1, _height - 1});
        const float dx = to.x - from.x, dy = to.y - from.y;
        // Keeps a segment of no length from dividing by zero; it is then measured as a point.
        const float lengthSquared = std::max(dx * dx + dy * dy, 1e-9f);
        for (int y = low.y; y <= high.y; ++y) {
            float* row = &_squared[y * _width];
            for (int x = low.x; x <= high.x; ++x) {
                const float px = x + 0.5f - from.x, py = y + 0.5f - from.y;
                const float along = Math::Clamp01((px * dx + py * dy) / lengthSquared);
                const float ex = px - dx * along, ey = py - dy * along;
                row[x] = std::min(row[x], ex * ex + ey * ey);
            }
        }
    }

    // Notes, in each row that the segment crosses, the first texel that lies to its right.
    void CountCrossings(Vector2 from, Vector2 to) {
        for (int y = 0; y < _height; ++y) {
            const float centre = y + 0.5f;
            // One end of the comparison is inclusive, so a corner exactly on the centre line is
            // not counted twice by the segments that meet there. Level segments are skipped, which
            // also keeps the division below from being by zero.
            if ((from.y <= centre) == (to.y <= centre)) continue;
            const float x = from.x + (to.x - from.x) * (centre - from.y) / (to.y - from.y);
            // A crossing at x = 3.2 is noted at texel 3, whose centre is 3.5; one at 3.6 goes to
            // texel 4.
            _turns[y * _width + std::clamp(Math::CeilToInt(x - 0.5f), 0, _width - 1)] += to.y > from.y ? 1 : -1;
        }
    }

    int _width, _height;
    std::vector<float> _squared;
    std::vector<int> _turns;
};

}  // namespace

Glyph::Glyph(FontFace& face, Atlas& atlas, unsigned id, const Rect& ink)
    : _face(face), _atlas(atlas), _id(id), _ink(ink) {}

const AtlasRegion& Glyph::MakeField() {
    const Vector2 inkSize = _ink.Size() * TexelsPerEm;
    // Ink of 0.5 by 0.75 em is 25 by 37.5 texels, which makes a field of 45 by 58.
    const glm::ivec2 size = glm::ceil(inkSize + 2 * ReachInTexels);
    const auto inTexels = [&](Vector2 point) { return (point - _ink.Min()) * TexelsPerEm + ReachInTexels; };
    DistanceField field(size.x, size.y);
    for (const auto& [from, to] : _face.Outline(_id)) field.AddSegment(inTexels(from), inTexels(to));

    const AtlasRegion whole = _atlas.Add(size.x, size.y, field.Pixels());
    const Vector2 topLeft = whole.At(Vector2(ReachInTexels, ReachInTexels + inkSize.y) / Vector2(size));
    return _field.emplace(whole.texture, Rect::FromCorners(topLeft, topLeft + inkSize / float{Atlas::PageSize}));
}
