#include <algorithm>
#include <random>

#include "engine/render/flat/QuadBatcher.h"

namespace {

using Kind = FlatMaterial::Kind;

FlatQuad QuadOver(const Rect& rect) {
    const Vector2 min = rect.Min(), max = rect.Max();
    FlatQuad quad{};
    const std::array<Vector2, 4> corners{min, Vector2(min.x, max.y), max, Vector2(max.x, min.y)};
    for (int i = 0; i < 4; ++i) quad[i].position = Vector4(corners[i], 0, 1);
    return quad;
}

// The rule itself, read off a plain grid: a quad joins the earliest batch of its material that comes no sooner than
// the latest batch drawn in any cell it touches.
class PlainBatcher {
public:
    void Add(const FlatMaterial& material, const Rect& rect) {
        const auto cell = [](float at, int cells) {
            return static_cast<int>(std::clamp((at + 1) * 0.5f * cells, 0.0f, cells - 1.0f));
        };
        const int left = cell(rect.x, Columns), right = cell(rect.Max().x, Columns);
        const int bottom = cell(rect.y, Rows), top = cell(rect.Max().y, Rows);
        std::size_t covered = 0;
        for (int row = bottom; row <= top; ++row)
            for (int column = left; column <= right; ++column)
                covered = std::max(covered, _grid[row * Columns + column]);
        std::size_t batch = covered;
        while (batch < materials.size() && !(materials[batch] == material)) ++batch;
        if (batch == materials.size()) {
            materials.push_back(material);
            counts.push_back(0);
        }
        ++counts[batch];
        for (int row = bottom; row <= top; ++row)
            for (int column = left; column <= right; ++column) _grid[row * Columns + column] = batch;
    }

    std::vector<FlatMaterial> materials;
    std::vector<std::size_t> counts;

private:
    static constexpr int Columns = 64, Rows = 128;
    std::vector<std::size_t> _grid = std::vector<std::size_t>(Columns * Rows);
};

void ExpectBatches(const QuadBatcher& batcher, const PlainBatcher& expected, int pass) {
    ASSERT_EQ(batcher.Batches().size(), expected.materials.size()) << "pass " << pass;
    for (std::size_t i = 0; i < expected.materials.size(); ++i) {
        ASSERT_EQ(batcher.Batches()[i].material, expected.materials[i]) << "pass " << pass << ", batch " << i;
        ASSERT_EQ(batcher.Batches()[i].Quads().size(), expected.counts[i]) << "pass " << pass << ", batch " << i;
    }
}

// The batcher keeps its grid from pass to pass: what an earlier pass drew, however many batches it made, must not
// change where a quad goes.
TEST(QuadBatcher, SortsAsThePlainRuleWhateverCameBefore) {
    std::vector<std::pair<FlatMaterial, Rect>> quads;
    // Two materials taking turns on one spot start a batch each; enough passes of them use up the grid's numbers,
    // even within a pass, and what lies beside the spot must still be seen as drawn in the first batch.
    const auto stacked = [&] {
        quads.clear();
        quads.emplace_back(FlatMaterial{Kind::Translucent}, Rect{-1, -1, 2, 2});
        for (int i = 0; i < 2000; ++i)
            quads.emplace_back(FlatMaterial{i % 2 ? Kind::Glow : Kind::Shape}, Rect{0, 0, 0.05f, 0.05f});
        quads.emplace_back(FlatMaterial{Kind::Translucent}, Rect{-0.5f, -0.5f, 0.1f, 0.1f});
    };
    const auto scattered = [&](int pass) {
        std::minstd_rand random(pass);
        const auto upTo = [&](float limit) { return static_cast<float>(random() % 1000) / 1000 * limit; };
        constexpr std::array kinds{Kind::Translucent, Kind::Glow, Kind::Shape};
        quads.clear();
        for (int i = 0; i < 300; ++i) {
            // Mostly small, as letters are, and some over much of the screen.
            const float most = i % 7 == 0 ? 1.5f : 0.15f;
            const Vector2 size(upTo(most) + 0.001f, upTo(most) + 0.001f);
            quads.emplace_back(FlatMaterial{kinds[random() % kinds.size()]},
                               Rect{upTo(2 - size.x) - 1, upTo(2 - size.y) - 1, size.x, size.y});
        }
    };

    QuadBatcher batcher;
    for (int pass = 0; pass < 80; ++pass) {
        pass < 40 ? stacked() : scattered(pass);
        PlainBatcher expected;
        batcher.Clear();
        for (const auto& [material, rect] : quads) {
            batcher.Add(material, QuadOver(rect), {-1, -1, 2, 2});
            expected.Add(material, rect);
        }
        ExpectBatches(batcher, expected, pass);
    }
}

}  // namespace
