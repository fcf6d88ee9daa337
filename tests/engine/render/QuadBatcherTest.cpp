#include <cstring>
#include <memory>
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

void ExpectSameBatches(const QuadBatcher& used, const QuadBatcher& fresh, int pass) {
    ASSERT_EQ(used.Batches().size(), fresh.Batches().size()) << "pass " << pass;
    for (std::size_t i = 0; i < used.Batches().size(); ++i) {
        const QuadBatcher::Batch &mine = used.Batches()[i], &theirs = fresh.Batches()[i];
        ASSERT_EQ(mine.material, theirs.material) << "pass " << pass << ", batch " << i;
        ASSERT_EQ(mine.Quads().size(), theirs.Quads().size()) << "pass " << pass << ", batch " << i;
        ASSERT_EQ(std::memcmp(mine.Quads().data(), theirs.Quads().data(), mine.Quads().size_bytes()), 0)
            << "pass " << pass << ", batch " << i;
    }
}

// The screen's grid is not cleared between passes: what an earlier pass drew, however many batches it made, must not
// change how a later one is sorted.
TEST(QuadBatcher, APassSortsAsInAFreshBatcherWhateverCameBefore) {
    std::vector<std::pair<FlatMaterial, FlatQuad>> quads;
    // Two materials taking turns on one spot start a batch each; enough passes of them use up the grid's numbers,
    // even within a pass, and what lies beside the spot must still be seen as drawn in the first batch.
    const auto stacked = [&] {
        quads.clear();
        quads.emplace_back(FlatMaterial{Kind::Translucent}, QuadOver({-1, -1, 2, 2}));
        for (int i = 0; i < 2000; ++i)
            quads.emplace_back(FlatMaterial{i % 2 ? Kind::Glow : Kind::Shape}, QuadOver({0, 0, 0.05f, 0.05f}));
        quads.emplace_back(FlatMaterial{Kind::Translucent}, QuadOver({-0.5f, -0.5f, 0.1f, 0.1f}));
    };
    const auto scattered = [&](int pass) {
        std::minstd_rand random(pass);
        const auto upTo = [&](float limit) { return static_cast<float>(random() % 1000) / 1000 * limit; };
        constexpr std::array kinds{Kind::Opaque, Kind::Translucent, Kind::Glow, Kind::Shape};
        quads.clear();
        for (int i = 0; i < 300; ++i)
            quads.emplace_back(FlatMaterial{kinds[random() % kinds.size()]},
                               QuadOver({upTo(2) - 1, upTo(2) - 1, upTo(1.2f), upTo(1.2f)}));
    };

    QuadBatcher used;
    for (int pass = 0; pass < 80; ++pass) {
        pass < 40 ? stacked() : scattered(pass);
        const auto fresh = std::make_unique<QuadBatcher>();
        for (QuadBatcher* batcher : {&used, fresh.get()}) {
            batcher->Clear();
            for (const auto& [material, quad] : quads) batcher->Add(material, quad, {-1, -1, 2, 2});
        }
        ExpectSameBatches(used, *fresh, pass);
    }
}

}  // namespace
