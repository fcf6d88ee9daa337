/*
 * Paints small scenes through Painter and checks the result in one of two ways. Most tests go
 * through Draw, which paints over black inside an overlay pass, renders one frame and reads the
 * screen back, so that At and Shows can probe single pixels. The others begin a Painter of their
 * own with a plain 540 by 960 projection and read the vertices and materials straight from its
 * batcher, with no frame drawn. Positions are counted from the bottom left, and a Rect is x, y,
 * width, height. The fixture's painter, view and screen are shared by all draws of a test.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "engine/app/GameWindow.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Glyph.h"
#include "engine/text/TextLayout.h"
#include "support/EngineFixture.h"

namespace {

constexpr Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};

// The context must outlive the engine.
struct WithWindow {
    GameWindow window{{.offscreen = true}};
};

// Bases are built in the order listed and destroyed in reverse, so WithWindow must stay ahead of
// EngineFixture.
class PainterTest : WithWindow, public EngineFixture {
protected:
    // Over black.
    void Draw(const std::function<void()>& paint) {
        Renderer& renderer = Engine::Get<Renderer>();
        // The pass captures paint by reference and the subscription is a local, so the frame has
        // to be drawn before this method returns.
        const Subscription pass = renderer.AddOverlayPass([&](const RenderView& current) {
            // Kept so that a test can end the painter and begin it again with the same view in the
            // middle of a pass.
            view = current;
            painter.Begin(view);
            // Hides whatever the frame drew beneath, so that expected colours can be worked out as
            // blends over black.
            painter.DrawRect({0, 0, 540, 960}, Color::Black());
            paint();
            painter.End();
        });
        renderer.DrawFrame();
        // Each Draw replaces the picture before it; a test that compares two frames must copy the
        // first.
        screen = renderer.ReadScreen();
    }

    glm::ivec3 At(int x, int y) const {
        // Rows are stored from the top while y counts from the bottom, four bytes to a pixel. On a
        // 540 by 960 screen, At(250, 85) reads row 874, at byte 4 * (874 * 540 + 250). The point
        // must lie within the screen.
        const std::uint8_t* pixel = &screen.pixels[4 * ((screen.height - 1 - y) * screen.width + x)];
        return {pixel[0], pixel[1], pixel[2]};
    }
    testing::AssertionResult Shows(int x, int y, glm::ivec3 expected) const {
        const glm::ivec3 actual = At(x, y);
        // The distance is taken over all three channels together: being off by 2 in each gives
        // about 3.5 and passes, while 4 in a single channel fails.
        if (glm::distance(Vector3(actual), Vector3(expected)) < 4) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "it shows " << actual.r << " " << actual.g << " " << actual.b;
    }

    Painter painter;
    RenderView view;
    Picture screen;
};

TEST_F(PainterTest, AShapeHasItsPartsWhereTheyBelong) {
    Draw([&] {
        // The shape covers x 100 to 400 and y 100 to 300. Its shadow lies 30 lower, from y 70 to
        // 270, so only shadow is to be seen between y 70 and 100.
        painter.DrawShape({100, 100, 300, 200}, {.radius = 40,
                                                 .top = Red,
                                                 .bottom = Red,
                                                 .outline = 6,
                                                 .outlineColor = Blue,
                                                 .lip = 10,
                                                 .highlight = 6,
                                                 .shadowColor = Green,
                                                 .shadowOffset = {0, -30}});
    });
    EXPECT_TRUE(Shows(250, 200, {255, 0, 0}));
    EXPECT_TRUE(Shows(102, 200, {0, 0, 255}));
    // The corner's circle is centred on (140, 260) with radius 40; this point is about 52 away
    // from it, and above the shadow's top edge as well.
    EXPECT_TRUE(Shows(103, 297, {0, 0, 0})) << "the corner is cut";
    EXPECT_TRUE(Shows(250, 85, {0, 255, 0}));
    // 10 above the bottom edge is past the outline of 6, so the darkening seen here is not the
    // outline's.
    EXPECT_LT(At(250, 110).r, 200) << "the lip is darker";
    // The fill has no green of its own, so green here can only come from lightening it.
    EXPECT_GT(At(250, 291).g, 80) << "the highlight is lighter";
}

TEST_F(PainterTest, NoSeamShowsInATurnedAndClippedTranslucentShape) {
    Draw([&] {
        painter.PushClip({150, 300, 200, 400});
        painter.SetTransform(glm::rotate(glm::translate(Matrix(1), {270, 480, 0}), 0.3f, {0, 0, 1}));
        // A radius of half the side makes a circle, which looks the same at any turn. The turn
        // only slants the inner edges between the pieces, where seams would show.
        painter.DrawShape({-150, -150, 300, 300}, {.radius = 150}, Red.WithAlpha(0.5f));
    });
    for (int y = 330; y < 630; ++y) {
        for (int x = 120; x < 420; ++x) {
            // Leaves out the outer 3 pixels, where the rim is smoothed.
            if (glm::distance(Vector2(x, y), Vector2(270, 480)) > 147) continue;
            // Half red over black is 128. Pieces that overlapped would blend twice and give about
            // 191, and a gap would give 0. The clip lets through x 150 to 349; the rows tested all
            // lie within its height.
            ASSERT_TRUE(Shows(x, y, {x >= 150 && x < 350 ? 128 : 0, 0, 0})) << x << ", " << y;
        }
    }
}

TEST_F(PainterTest, EffectsAndSpriteOrientation) {
    WriteContent("sprites/test.json", R"({"flag": "flag.svg"})");
    // SVG counts y downwards, so red fills the top left quarter and half-clear blue the bottom
    // left, with the right half empty. A sprite drawn upside down would swap the two probes at x
    // 25.
    WriteContent("sprites/flag.svg", R"(<svg viewBox="0 0 8 8"><rect width="4" height="4" fill="#f00"/>
                                        <rect y="4" width="4" height="4" fill="#00f" opacity="0.5"/></svg>)");
    Draw([&] {
        painter.DrawSprite(Sprite("flag"), {0, 0, 100, 100});
        painter.SetAdditive(true);
        // Added to the flag's red this strip gives yellow; plain blending would leave pure green.
        painter.DrawRect({0, 90, 100, 10}, Green);
        painter.SetAdditive(false);
        painter.SetGrey(1);
        painter.DrawSprite(Sprite("flag"), {100, 0, 100, 100});
    });
    EXPECT_TRUE(Shows(25, 75, {255, 0, 0}));
    EXPECT_TRUE(Shows(25, 25, {0, 0, 128}));
    EXPECT_TRUE(Shows(75, 75, {0, 0, 0}));
    EXPECT_TRUE(Shows(25, 95, {255, 255, 0}));
    EXPECT_NEAR(At(125, 75).r, At(125, 75).g, 5);
    // Black also has equal channels, so the check for grey needs this one beside it.
    EXPECT_GT(At(125, 75).g, 50);
}

// Corners that share a colour share its ink; each of the others has its own.
TEST_F(PainterTest, EachCornerIsInkedInItsOwnColour) {
    const Color colors[] = {Red.WithAlpha(0.5f), Green.WithAlpha(0.7f), {0.3f, 0.6f, 0.9f, 0.4f}};
    // Returns the colours of the four corners as the batcher holds them. Each call uses a new
    // painter, so the last batch's first quad is the one just drawn.
    const auto inks = [&](std::array<int, 4> pattern) {
        Painter local;
        local.Begin({.viewProjection = glm::ortho(0.0f, 540.0f, 0.0f, 960.0f), .width = 540, .height = 960});
        // With a tint and a grey set, an ink differs from the colour passed in, so a corner that
        // skipped either step would be caught.
        local.SetTint({1, 0.8f, 0.6f, 0.9f});
        local.SetGrey(0.3f);
        Quad quad;
        const Vector2 corners[] = {{10, 10}, {10, 50}, {50, 50}, {50, 10}};
        for (int i = 0; i < 4; ++i) quad[i] = {corners[i], {}, colors[pattern[i]]};
        local.DrawQuad(quad);
        std::array<Vector4, 4> result;
        const FlatQuad& drawn = local.Batcher().Batches().back().Quads().front();
        for (int i = 0; i < 4; ++i) result[i] = drawn[i].color;
        return result;
    };
    // Corners run bottom left, top left, top right, bottom right. So {0, 1, 1, 0} blends upwards,
    // {0, 0, 1, 1} sideways, {0, 1, 0, 1} pairs opposite corners, and the second row mixes three
    // colours.
    const std::array<int, 4> patterns[] = {{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}, {0, 1, 0, 1},
                                           {0, 1, 2, 0}, {2, 1, 0, 0}, {1, 0, 2, 1}, {0, 1, 2, 2}};
    for (const std::array<int, 4>& pattern : patterns) {
        const std::array<Vector4, 4> drawn = inks(pattern);
        for (int i = 0; i < 4; ++i) {
            const int color = pattern[i];
            // The reference is a quad of one colour throughout, and the match must be exact.
            EXPECT_EQ(drawn[i], inks({color, color, color, color})[0])
                << "corner " << i << " of " << pattern[0] << pattern[1] << pattern[2] << pattern[3];
        }
    }
}

TEST_F(PainterTest, ARecordPaintedAgainRepeatsOnlyItsLatestPainting) {
    PaintRecord record;
    Draw([&] {
        painter.Record(record, [&] {
            painter.DrawRect({0, 0, 100, 100}, Red);
            painter.DrawRect({200, 0, 100, 100}, Green);
        });
    });
    // Painted into the same record with one rectangle fewer: if the first painting were kept,
    // green would still show at (250, 50).
    Draw([&] { painter.Record(record, [&] { painter.DrawRect({0, 0, 100, 100}, Blue); }); });
    Draw([&] { EXPECT_TRUE(painter.Repeat(record)); });
    EXPECT_TRUE(Shows(50, 50, {0, 0, 255}));
    EXPECT_TRUE(Shows(250, 50, {0, 0, 0}));
}

// Any change of transform, clip or effect since a record was made paints it anew.
TEST_F(PainterTest, ARecordIsRepeatedOnlyUnderTheStateItWasMadeUnder) {
    // The case named nothing is the control. The others are slight on purpose: the shift is half a
    // unit, and the clip contains the whole rectangle, yet the record must still be refused.
    const std::vector<std::pair<std::string_view, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"transform", [&] { painter.SetTransform(glm::translate(Matrix(1), Vector3(0.5f, 0, 0))); }},
        {"clip", [&] { painter.PushClip({0, 0, 300, 300}); }},
        {"tint", [&] { painter.SetTint(Red); }},
        {"grey", [&] { painter.SetGrey(0.5f); }},
        {"additive", [&] { painter.SetAdditive(true); }},
    };
    for (const auto& [name, change] : changes) {
        PaintRecord record;
        Draw([&] { painter.Record(record, [&] { painter.DrawRect({0, 0, 100, 100}, Blue); }); });
        Draw([&] {
            change();
            EXPECT_EQ(painter.Repeat(record), name == "nothing") << name;
        });
    }
}

TEST_F(PainterTest, PicturesAddedToAPageAfterItIsDrawnShowBesideTheEarlierOnes) {
    WriteContent("sprites/test.json", R"({"first": "red.svg", "second": "blue.svg"})");
    WriteContent("sprites/red.svg", R"(<svg viewBox="0 0 8 8"><rect width="8" height="8" fill="#f00"/></svg>)");
    WriteContent("sprites/blue.svg", R"(<svg viewBox="0 0 8 8"><rect width="8" height="8" fill="#00f"/></svg>)");
    // Only the first sprite is drawn here, so the second is met for the first time in a later
    // frame.
    Draw([&] { painter.DrawSprite(Sprite("first"), {0, 0, 100, 100}); });
    // The first round brings the second sprite in, and the second round draws both when neither is
    // new.
    for (int frame = 0; frame < 2; ++frame) {
        Draw([&] {
            painter.DrawSprite(Sprite("first"), {0, 0, 100, 100});
            painter.DrawSprite(Sprite("second"), {200, 0, 100, 100});
        });
        EXPECT_TRUE(Shows(50, 50, {255, 0, 0})) << frame;
        EXPECT_TRUE(Shows(250, 50, {0, 0, 255})) << frame;
    }
}

TEST_F(PainterTest, ALetterIsFilledOutlinedAndKeepsItsHole) {
    const TextLayout layout("O", {.size = 300}, {0, 0, 540, 960});
    Draw([&] { layout.Paint(painter, Red); });
    // The left edge of the letter's quad: 3 inside it is fill, 3 outside is outline, and 45
    // outside is beyond the outline.
    const int left = Math::RoundToInt(layout.Glyphs()[0].corners[0].x);
    EXPECT_TRUE(Shows(left + 3, 480, {255, 0, 0}));
    EXPECT_TRUE(Shows(left - 3, 480, {0x1a, 0x0f, 0x3a}));
    EXPECT_TRUE(Shows(left - 45, 480, {0, 0, 0}));
    // The middle of the O may show black or the outline, whose red is 26, but not the fill's 255.
    EXPECT_LT(At(270, 480).r, 40);
}

TEST_F(PainterTest, BatchingNeverChangesThePicture) {
    const TextLayout label("Mira 💃", {}, {-100, -30, 200, 60});
    const auto paintClutter = [&](bool batched) {
        // Seeded alike on every call, so both paintings get the same items; the number of draws
        // from it must not depend on batched.
        std::minstd_rand random(7);
        const auto upTo = [&](int limit) { return static_cast<float>(random() % limit); };
        for (int item = 0; item < 90; ++item) {
            if (!batched) {
                // Ending and beginning again before each item keeps it from sharing a batch with
                // another. Draw has already begun the painter and will end it, so the calls stay
                // paired.
                painter.End();
                painter.Begin(view);
            }
            const float turn = item % 4 == 0 ? upTo(6) : 0;
            painter.SetTransform(glm::rotate(glm::translate(Matrix(1), {upTo(540), upTo(960), 0}), turn, {0, 0, 1}));
            // upTo(10) yields whole numbers from 0 to 9, so dividing by 9 spans 0 to 1 with both
            // ends.
            const Color color{upTo(10) / 9, upTo(10) / 9, upTo(10) / 9, item % 5 == 0 ? 0.5f : 1};
            if (item % 3 == 0)
                painter.DrawShape({-150, -150, upTo(400), upTo(400)}, {.radius = 20, .outline = 4}, color);
            else
                label.Paint(painter, color);
        }
    };
    Draw([&] { paintClutter(true); });
    const Picture batched = screen;
    Draw([&] { paintClutter(false); });
    // Without a depth buffer the software renderer may round a translucent blend one step apart when a shape is drawn
    // alone; a batching fault moves, recolours or reorders whole shapes, far more than a step.
    ASSERT_EQ(batched.pixels.size(), screen.pixels.size());
    int worst = 0;
    // The bytes widen to int before they are subtracted, so a negative difference does not wrap.
    for (std::size_t channel = 0; channel < screen.pixels.size(); ++channel)
        worst = std::max(worst, std::abs(batched.pixels[channel] - screen.pixels[channel]));
    EXPECT_LE(worst, 1);
}

TEST_F(PainterTest, MoreCardsTakeNoMoreDrawCalls) {
    const auto drawCallsFor = [&](int cards) {
        Draw([&] {
            for (int card = 0; card < cards; ++card) {
                // Three cards to a row: card 4 falls in column 1 of row 1, at (190, 250). The
                // steps leave gaps of 20, so no card covers another and like parts can share a
                // batch.
                const Rect rect{20.0f + card % 3 * 170, 20.0f + card / 3 * 230, 150, 210};
                painter.DrawShape(rect, {.radius = 16, .outline = 3});
                painter.DrawSprite(Sprite("star"), {rect.x + 35, rect.y + 100, 80, 80});
                TextLayout("Mira", {}, {rect.x, rect.y + 30, 150, 50}).Paint(painter, Red);
            }
        });
        return Engine::Get<Renderer>().Stats().drawCalls;
    };
    EXPECT_EQ(drawCallsFor(12), drawCallsFor(1));
}

// Letters go to the painter together only while they share their colours and size: each keeps its own.
TEST_F(PainterTest, EachLetterOfATextKeepsItsOwnColourAndSize) {
    const TextLayout layout("ab<size=60>cd</size>ef<color=#f00>gh", {.size = 30}, {0, 0, 540, 960});
    Painter local;
    local.Begin({.viewProjection = glm::ortho(0.0f, 540.0f, 0.0f, 960.0f), .width = 540, .height = 960});
    layout.Paint(local, Color::White());
    std::vector<FlatQuad> glyphs;
    for (const QuadBatcher::Batch& batch : local.Batcher().Batches())
        if (batch.material.kind == FlatMaterial::Kind::Glyph)
            glyphs.insert(glyphs.end(), batch.Quads().begin(), batch.Quads().end());
    const std::span<const GlyphQuad> letters = layout.Glyphs();
    ASSERT_EQ(letters.size(), 8u);
    // Checked first because last() needs at least that many quads; the outlines make up the
    // surplus.
    ASSERT_GE(glyphs.size(), letters.size());
    // The fills come after all outlines.
    const std::span<const FlatQuad> fills = std::span(glyphs).last(letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const GlyphQuad& letter = letters[i];
        const Color fill = (letter.hasOwnColor ? letter.color : Color::White()) * letter.material->top;
        // Corner 1 is a top one, hence the material's top colour. Vertex colours are stored
        // multiplied by their alpha.
        EXPECT_EQ(fills[i][1].color, Vector4(fill.r * fill.a, fill.g * fill.a, fill.b * fill.a, fill.a)) << i;
        EXPECT_FLOAT_EQ(fills[i][1].parameters.x, 2 * Glyph::Reach * letter.fontSize) << i;
    }
}

// Letters handed over as a run go into the same batches, in the same order, with the same vertices, as the same letters
// painted one by one: whether a clip cuts some of them or they are grown into an outline, painted and recorded, and
// then repeated from the record.
TEST_F(PainterTest, ARunOfLettersPaintsAsItsLettersDo) {
    // Nothing is rendered from these; two textures simply make two different materials.
    Texture field(4, 4), other(4, 4);
    std::vector<GlyphCorners> letters;
    for (int i = 0; i < 9; ++i) {
        // Letters are 45 wide but only 35 apart, so neighbours overlap and their order matters.
        const Vector2 at(30.0f + 35 * i, 400.0f + 7 * (i % 3));
        GlyphCorners& letter = letters.emplace_back();
        letter.positions = {at, at + Vector2(0, 60), at + Vector2(45, 60), at + Vector2(45, 0)};
        const Vector2 uv(0.1f * (i % 4), 0.05f * i);
        letter.uvs = {uv, uv + Vector2(0, 0.2f), uv + Vector2(0.15f, 0.2f), uv + Vector2(0.15f, 0)};
    }
    const std::span<const GlyphCorners> all(letters);
    const GlyphRun runs[] = {
        {.field = &field, .range = 9, .grow = 2.5f, .top = Blue, .bottom = Blue},  // an outline
        {.field = &other, .range = 6, .top = Red, .bottom = Green.WithAlpha(0.6f)},
        {.field = &field, .range = 6, .top = Red.WithAlpha(0), .bottom = Blue.WithAlpha(0)},  // unseen
        {.field = &field, .range = 6, .top = Green, .bottom = Green},
    };
    // Matched to runs by index: the second run takes letters 2 to 6 and the last takes 3 to 8.
    const std::span<const GlyphCorners> parts[] = {all, all.subspan(2, 5), all, all.subspan(3)};

    using Batches = std::vector<std::pair<FlatMaterial, std::vector<FlatQuad>>>;
    const auto paint = [&](bool asRuns, bool clipped) {
        // The second finds none of the quads in place, and copies them all from the record.
        std::array<Painter, 2> painters;
        PaintRecord record;
        std::array<Batches, 2> passes;
        for (Batches& batches : passes) {
            // The pass number is recovered from the element's address, which is why the loop must
            // take batches by reference.
            Painter& local = painters[&batches - passes.data()];
            local.Begin({.viewProjection = glm::ortho(0.0f, 540.0f, 0.0f, 960.0f), .width = 540, .height = 960});
            // The transform, tint and clip must be the same in both passes, or the second would
            // refuse the record.
            local.SetTransform(glm::rotate(glm::translate(Matrix(1), {20, 10, 0}), 0.1f, {0, 0, 1}));
            local.SetTint({1, 0.9f, 0.8f, 0.9f});
            if (clipped) local.PushClip({100, 380, 170, 200});
            const bool repeated = local.Repeat(record);
            // The record is still empty in the first pass, so only the second may repeat it.
            EXPECT_EQ(repeated, &batches == &passes[1]);
            if (!repeated) {
                local.Record(record, [&] {
                    local.DrawRect({50, 420, 40, 40}, Red);
                    for (std::size_t i = 0; i < std::size(runs); ++i) {
                        const GlyphRun& run = runs[i];
                        if (asRuns) {
                            local.DrawGlyphs(run, parts[i]);
                            continue;
                        }
                        for (const GlyphCorners& letter : parts[i]) {
                            Quad quad;
                            for (int c = 0; c < 4; ++c)
                                quad[c] = {letter.positions[c], letter.uvs[c], c == 1 || c == 2 ? run.top : run.bottom};
                            local.DrawGlyph(*run.field, quad, run.range, run.grow);
                        }
                    }
                });
            }
            // Copied out because the painters, and the batches they hold, end with this call.
            for (const QuadBatcher::Batch& batch : local.Batcher().Batches())
                batches.emplace_back(batch.material, std::vector<FlatQuad>(batch.Quads().begin(), batch.Quads().end()));
        }
        return passes;
    };
    for (const bool clipped : {false, true}) {
        const std::array<Batches, 2> oneByOne = paint(false, clipped), together = paint(true, clipped);
        for (int pass = 0; pass < 2; ++pass) {
            const Batches &expected = oneByOne[pass], &actual = together[pass];
            ASSERT_EQ(actual.size(), expected.size()) << "clipped " << clipped << ", pass " << pass;
            // Keeps two empty results from passing as equal.
            ASSERT_GT(expected.size(), 2u);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(actual[i].first, expected[i].first) << "clipped " << clipped << ", batch " << i;
                ASSERT_EQ(actual[i].second.size(), expected[i].second.size())
                    << "clipped " << clipped << ", batch " << i;
                // Compares the vertices byte for byte, so even a last-bit rounding difference
                // fails. The sizes were asserted equal just before, which keeps the read within
                // both arrays.
                EXPECT_EQ(std::memcmp(actual[i].second.data(), expected[i].second.data(),
                                      expected[i].second.size() * sizeof(FlatQuad)),
                          0)
                    << "clipped " << clipped << ", pass " << pass << ", batch " << i;
            }
        }
    }
}

}  // namespace
