#include <algorithm>
#include <cstring>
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
            rects.emplace_back();
        }
        rects[batch].push_back(rect);
        for (int row = bottom; row <= top; ++row)
            for (int column = left; column <= right; ++column) _grid[row * Columns + column] = batch;
    }

    std::vector<FlatMaterial> materials;
    // Each batch's quads, in order.
    std::vector<std::vector<Rect>> rects;

private:
    static constexpr int Columns = 64, Rows = 128;
    std::vector<std::size_t> _grid = std::vector<std::size_t>(Columns * Rows);
};

void ExpectBatches(const QuadBatcher& batcher, const PlainBatcher& expected, int pass) {
    ASSERT_EQ(batcher.Batches().size(), expected.materials.size()) << "pass " << pass;
    for (std::size_t i = 0; i < expected.materials.size(); ++i) {
        ASSERT_EQ(batcher.Batches()[i].material, expected.materials[i]) << "pass " << pass << ", batch " << i;
        const auto quads = batcher.Batches()[i].Quads();
        ASSERT_EQ(quads.size(), expected.rects[i].size()) << "pass " << pass << ", batch " << i;
        // Not only as many quads: the very ones, since a batch taken over from the pass before may hold others.
        for (std::size_t k = 0; k < quads.size(); ++k) {
            const Rect& rect = expected.rects[i][k];
            EXPECT_EQ(Vector2(quads[k][0].position), rect.Min())
                << "pass " << pass << ", batch " << i << ", quad " << k;
            EXPECT_EQ(Vector2(quads[k][2].position), rect.Max())
                << "pass " << pass << ", batch " << i << ", quad " << k;
        }
    }
}

// The batcher keeps its grid from pass to pass: what an earlier pass drew, however many batches it made, and how far
// this pass followed it before it differed, must not change where a quad goes.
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
    std::minstd_rand random(1);
    const auto upTo = [&](float limit) { return static_cast<float>(random() % 1000) / 1000 * limit; };
    // Textured materials are told apart by their texture too; these are only compared, never read.
    static std::array<std::byte, 2> pages;
    const auto page = [&](int which) { return reinterpret_cast<Texture*>(&pages[which]); };
    const std::array materials{FlatMaterial{Kind::Translucent},    FlatMaterial{Kind::Glow},
                               FlatMaterial{Kind::Shape},          FlatMaterial{Kind::Glyph, page(0)},
                               FlatMaterial{Kind::Glyph, page(1)}, FlatMaterial{Kind::Picture, page(0)}};
    const auto anyQuad = [&](int i) {
        // Mostly small, as letters are, and some over much of the screen.
        const float most = i % 7 == 0 ? 1.5f : 0.15f;
        const Vector2 size(upTo(most) + 0.001f, upTo(most) + 0.001f);
        return std::pair(materials[random() % materials.size()],
                         Rect{upTo(2 - size.x) - 1, upTo(2 - size.y) - 1, size.x, size.y});
    };
    // Words: letters of one material side by side, some reaching lower or higher, over whatever lies there; a gap
    // between words may leave the next letter over cells that an earlier batch of the material can take.
    const auto word = [&] {
        const FlatMaterial material = materials[3 + random() % 2];
        const float height = upTo(0.06f) + 0.02f, width = height * 0.6f;
        Vector2 at(upTo(1.5f) - 1, upTo(1.8f) - 0.95f);
        // Within the screen, as a clipped quad would be cut into other pieces.
        for (int letter = 0, letters = 2 + static_cast<int>(random() % 8); letter < letters && at.x + width < 1;
             ++letter) {
            const float drop = random() % 4 == 0 ? height / 3 : 0;
            quads.emplace_back(material, Rect{at.x, at.y - drop, width, height + drop});
            at.x += random() % 5 == 0 ? width * 3 : width * 0.8f;
        }
    };
    const auto scattered = [&] {
        quads.clear();
        for (int i = 0; i < 300; ++i) {
            if (i % 5 == 0)
                word();
            else
                quads.push_back(anyQuad(i));
        }
    };
    // A steady screen draws what it drew before but for a few quads: one that moved a little or far, or looks
    // otherwise, or came or went, anywhere in the pass.
    const auto edited = [&] {
        for (int edits = static_cast<int>(random() % 3); edits > 0 && !quads.empty(); --edits) {
            const std::size_t at = random() % quads.size();
            auto& [material, rect] = quads[at];
            switch (random() % 6) {
                case 0: rect.x += upTo(0.04f) - 0.02f; break;
                case 1: quads[at] = anyQuad(static_cast<int>(at)); break;
                case 2: material = materials[random() % materials.size()]; break;
                case 3: quads.erase(quads.begin() + static_cast<std::ptrdiff_t>(at)); break;
                case 4:
                    quads.insert(quads.begin() + static_cast<std::ptrdiff_t>(at), anyQuad(static_cast<int>(at)));
                    break;
                default: quads.resize(at); break;
            }
        }
        if (quads.size() < 50) scattered();
    };

    QuadBatcher batcher;
    for (int pass = 0; pass < 400; ++pass) {
        if (pass < 40)
            stacked();
        else if (pass < 80)
            scattered();
        else
            edited();
        PlainBatcher expected;
        batcher.Clear();
        for (const auto& [material, rect] : quads) {
            batcher.Add(material, QuadOver(rect), {-1, -1, 2, 2});
            expected.Add(material, rect);
        }
        ExpectBatches(batcher, expected, pass);
    }
}

// A batcher that lives from pass to pass skips copying the quads it already holds. Whatever it held before, each pass
// must leave it with the very vertices that a new batcher makes of the same quads added afresh: recordings painted
// again with other colours, played in another order, some left out, and large opaque quads that hide what lies under
// them.
TEST(QuadBatcher, ReplaysAsANewBatcherWouldWhateverItHeldBefore) {
    std::minstd_rand random(7);
    const auto upTo = [&](float limit) { return static_cast<float>(random() % 1000) / 1000 * limit; };
    constexpr Rect Everywhere{-1, -1, 2, 2};
    constexpr std::array kinds{Kind::Opaque, Kind::Translucent, Kind::Glow};

    std::vector<QuadBatcher::Recording> recordings(8);
    // What went into each recording, for a new batcher to add as it is.
    std::vector<std::vector<std::pair<FlatMaterial, FlatQuad>>> painted(recordings.size());
    const auto paint = [&](QuadBatcher& batcher, QuadBatcher::Recording& recording, std::size_t which) {
        batcher.Record(&recording);
        painted[which].clear();
        // The same rectangles every time, so that only the colours tell one painting from the next.
        std::minstd_rand shapes(static_cast<unsigned>(which));
        const auto pick = [&](float limit) { return static_cast<float>(shapes() % 1000) / 1000 * limit; };
        const Vector4 color(upTo(1), upTo(1), upTo(1), 1);
        for (int quad = 0, quads = 1 + static_cast<int>(which % 3); quad < quads; ++quad) {
            const float most = which == 0 && quad == 0 ? 2 : 0.6f;
            const Vector2 size(pick(most) + 0.01f, pick(most) + 0.01f);
            FlatQuad vertices = QuadOver({pick(2 - size.x) - 1, pick(2 - size.y) - 1, size.x, size.y});
            // Each corner a colour and uv of its own; what is the same over a quad differs from one painting to
            // the next.
            const Vector4 outline(upTo(1), upTo(1), upTo(1), 1), parameters(upTo(9), upTo(9), upTo(9), upTo(9));
            const Vector2 core(upTo(5), upTo(5));
            for (int corner = 0; corner < 4; ++corner) {
                FlatVertex& vertex = vertices[corner];
                vertex.uv = Vector2(static_cast<float>(corner) / 4, upTo(1));
                vertex.color = color * (static_cast<float>(corner + 1) / 4);
                vertex.outlineColor = outline;
                vertex.parameters = parameters;
                vertex.core = core;
            }
            const Kind kind = which == 0 && quad == 0 ? Kind::Opaque : kinds[shapes() % kinds.size()];
            batcher.Add(FlatMaterial{kind}, vertices, Everywhere);
            painted[which].emplace_back(FlatMaterial{kind}, vertices);
        }
        batcher.Record(nullptr);
    };
    QuadBatcher kept;
    for (std::size_t i = 0; i < recordings.size(); ++i) paint(kept, recordings[i], i);

    for (int pass = 0; pass < 300; ++pass) {
        std::vector<std::size_t> order(recordings.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        if (pass % 3 == 0) std::ranges::shuffle(order, random);
        order.resize(order.size() - random() % 3);

        kept.Clear();
        for (const std::size_t which : order) {
            if (random() % 5 == 0)
                paint(kept, recordings[which], which);
            else
                kept.Replay(recordings[which]);
        }
        QuadBatcher fresh;
        fresh.Clear();
        for (const std::size_t which : order)
            for (const auto& [material, quad] : painted[which]) fresh.Add(material, quad, Everywhere);

        ASSERT_EQ(kept.Batches().size(), fresh.Batches().size()) << "pass " << pass;
        for (std::size_t i = 0; i < fresh.Batches().size(); ++i) {
            const auto keptQuads = kept.Batches()[i].Quads(), freshQuads = fresh.Batches()[i].Quads();
            ASSERT_EQ(kept.Batches()[i].material, fresh.Batches()[i].material) << "pass " << pass << ", batch " << i;
            ASSERT_EQ(keptQuads.size(), freshQuads.size()) << "pass " << pass << ", batch " << i;
            EXPECT_EQ(std::memcmp(keptQuads.data(), freshQuads.data(), freshQuads.size_bytes()), 0)
                << "pass " << pass << ", batch " << i << " holds stale vertices";
        }
    }
}

}  // namespace
