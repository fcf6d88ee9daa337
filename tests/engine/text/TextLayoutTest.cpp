/*
 * Lays out short texts and checks the glyph quads, line counts, font sizes, plain text and faults
 * that come out. The layout tests share one text style held by the fixture, which a test may
 * change before it lays a text out; the expected sizes follow from its 40 and 20. The last two
 * tests go a level lower: they compare the glyphs a font face hands out for a run with those of a
 * face from another library, or with the same run shaped on its own.
 */
#include <tuple>

#include "engine/core/Strings.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Markup.h"
#include "engine/text/MissingTextKeys.h"
#include "engine/text/TextLayout.h"
#include "support/EngineFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Large enough that the short texts below keep their full size on one line, so a test that uses it
// looks at something other than fitting.
constexpr Rect Roomy{0, 0, 2000, 400};

class TextLayoutTest : public EngineFixture {
protected:
    // Reads the style at the moment of the call, so a change made to it counts for the layouts
    // that follow and not for those already made.
    TextLayout Lay(std::string_view text, Rect box = Roomy) const { return {text, style, box}; }
    float Width(std::string_view text) const { return TextLayout::Measure(text, style).x; }

    // The smallest size is half the normal one: a word may be up to twice as wide as its box
    // before shrinking alone no longer helps.
    TextStyle style{.size = 40, .minSize = 20};
};

// The margin of half a unit keeps mere rounding from passing as kerning.
TEST_F(TextLayoutTest, KernsPairs) { EXPECT_LT(Width("AV"), Width("A") + Width("V") - 0.5f); }

TEST_F(TextLayoutTest, AlignsLinesAndCentresCapitals) {
    const Rect box{-100, -50, 200, 100};
    const GlyphQuad centred = Lay("H", box).Glyphs()[0];
    // The box is centred on the origin, so opposite corners of a centred glyph cancel out. A sum
    // within 1 puts the middle of the letter itself within half a unit of the box's middle.
    EXPECT_NEAR(centred.corners[0].x + centred.corners[2].x, 0, 1);
    EXPECT_NEAR(centred.corners[0].y + centred.corners[2].y, 0, 1);

    style.align = TextAlign::Right;
    style.verticalAlign = TextVerticalAlign::Top;
    const TextLayout layout = Lay("HHH  \nH", box);
    EXPECT_FLOAT_EQ(layout.GetBounds().Max().y, 50);
    // Glyph 2 is the last H of the first line and glyph 3 the H of the second, so the two spaces
    // between them make no quads. Equal right edges show that those spaces do not push the first
    // line to the left.
    EXPECT_NEAR(layout.Glyphs()[2].corners[2].x, layout.Glyphs()[3].corners[2].x, 0.01f);
    EXPECT_NEAR(layout.Glyphs()[3].corners[2].x, 100, 4);
}

TEST_F(TextLayoutTest, WrapsThenShrinksThenSplitsThenOverflows) {
    const float word = Width("Champagne");
    struct Case {
        Vector2 box;
        int lines;
        float size;
        bool overflows;
    };
    // Shrinking to 0.75 of a word's width gives 40 * 0.75 = 30, still above the minimum. At 0.4 it
    // would take 16, so the size stops at 20, where a word is half its full width and still too
    // wide: each is split in two, making four lines. With a height of only 25 the words stay on
    // two lines and the layout reports that it overflows.
    const Case cases[] = {
        {{Width("Champagne Champagne"), 40}, 1, 40, false},
        {{word, 100}, 2, 40, false},
        {{word * 0.75f, 100}, 2, 30, false},
        {{word * 0.4f, 100}, 4, 20, false},
        {{word * 0.4f, 25}, 2, 20, true},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.box.x << " by " << expected.box.y);
        const TextLayout layout = Lay("Champagne Champagne", {0, 0, expected.box.x, expected.box.y});
        EXPECT_EQ(layout.LineCount(), expected.lines);
        EXPECT_NEAR(layout.FontSize(), expected.size, 0.3f);
        EXPECT_EQ(layout.Overflows(), expected.overflows);
    }
}

// A line is broken where the pen passes the width, not where the line ends up: a gap that takes the pen back leaves
// the words before it as wide as they were.
TEST_F(TextLayoutTest, WrapsWhereThePenPassesTheWidthEvenIfItTurnsBack) {
    const float word = Width("Champagne");
    // At size 40 the gap takes the pen back by 1200 units. Judged by where the line ends, both
    // words would fit in 1.2 words' width; judged by the pen, which passes two words' width first,
    // they need two lines.
    const TextLayout layout = Lay("Champagne Champagne<space=-30em>", {0, 0, word * 1.2f, 200});
    EXPECT_EQ(layout.LineCount(), 2);
    EXPECT_EQ(layout.FontSize(), 40);
}

TEST_F(TextLayoutTest, FitsTheBoxThatItsOwnMeasurementGives) {
    const std::string text = "Tap a <size=130%>stage</size> to earn <sprite name=\"coin\"> while you are away";
    for (float width = 150; width < 900; width += 37.3f) {
        // The box is exactly as large as measured, with nothing to spare. If measuring and laying
        // out differed even in rounding, some of these 21 widths would make the text shrink below
        // 40.
        const Vector2 size = TextLayout::Measure(text, style, width);
        EXPECT_EQ(Lay(text, {0, 0, size.x, size.y}).FontSize(), 40) << width;
    }
}

TEST_F(TextLayoutTest, TagsStackAndNeedNotBeClosed) {
    // Closing yellow uncovers the red beneath it, so d is red again, at half of 40. The second
    // closing size tag has nothing left to close and changes nothing: the last letter is back at
    // 40.
    const TextLayout layout = Lay("a<color=#f00>b<size=50%><color=yellow>c</color>d</size></size><voffset=0.5em>a");
    const auto glyphs = layout.Glyphs();
    ASSERT_EQ(layout.PlainText(), "abcda");
    EXPECT_FALSE(glyphs[0].hasOwnColor);
    EXPECT_EQ(glyphs[2].color, Color::Parse("yellow"));
    EXPECT_EQ(glyphs[3].color, Color::Parse("#f00"));
    EXPECT_EQ(glyphs[3].fontSize, 20);
    EXPECT_EQ(glyphs[4].fontSize, 40);
    // Both are the letter a at size 40, so their corners differ by the offset alone: half an em,
    // or 20.
    EXPECT_NEAR(glyphs[4].corners[0].y - glyphs[0].corners[0].y, 20, 0.01f);

    EXPECT_NEAR(Width("H<space=0.5em>H"), Width("HH") + 20, 0.5f);
    const TextLayout dressed = Lay("a<font=\"Mono\" material=\"Gold\">a");
    EXPECT_NE(dressed.Glyphs()[0].glyph, dressed.Glyphs()[1].glyph);
    EXPECT_EQ(dressed.Glyphs()[1].material, Engine::Get<FontLibrary>().FindMaterial("Gold"));

    // The material tag opens inside the font's. Closing it must bring back the material that the
    // first letter had, and leave the font as it was.
    const TextLayout priced = Lay("<font=\"Mono\">a<material=\"Gold\">a</material>a");
    EXPECT_EQ(priced.Glyphs()[0].glyph, priced.Glyphs()[1].glyph);
    EXPECT_EQ(priced.Glyphs()[1].material, Engine::Get<FontLibrary>().FindMaterial("Gold"));
    EXPECT_EQ(priced.Glyphs()[2].material, priced.Glyphs()[0].material);
    EXPECT_EQ(priced.PlainText(), "aaa");
}

TEST_F(TextLayoutTest, WhatIsNoTagIsShown) {
    for (const char* text : {"1 < 2 > 0", "<>", "<size=big>", "<color=#12>", "<size=nan>", "a<color", "<\"\">", "<=>"})
        EXPECT_EQ(Lay(text).PlainText(), text);
    // A bracket that opens no tag is shown, yet the tag right after it is still obeyed.
    EXPECT_EQ(Lay("<<size=10>x").PlainText(), "<x");

    // A text from outside the game, put into one that obeys tags, shows as it was typed, in the size around it.
    TextStyle asTyped = style;
    asTyped.richText = false;
    asTyped.size = style.size / 2;
    for (const char* text : {"<size=400>BIG</size>", "<color=red>x", "<lt>", "<<sprite=1>>", "</size>a"}) {
        // Were the typed text obeyed, a closing tag in it would end the 50% around it. The
        // comparison below is therefore made at half the style's size, with tags switched off.
        const TextLayout layout = Lay("<size=50%>" + Markup::Literal(text) + "</size>");
        EXPECT_EQ(layout.PlainText(), text);
        EXPECT_THAT(layout.Faults(), IsEmpty()) << text;
        const Vector2 typed = TextLayout(text, asTyped, Roomy).GetBounds().Size();
        EXPECT_NEAR(layout.GetBounds().Size().x, typed.x, 1) << text;
        EXPECT_NEAR(layout.GetBounds().Size().y, typed.y, 0.01f) << text;
    }

    style.richText = false;
    EXPECT_EQ(Lay("<size=10>x").PlainText(), "<size=10>x");
}

TEST_F(TextLayoutTest, SpritesGoByNameOrNumberAndKeepTheirColoursUnlessTinted) {
    style.sprites = {Sprite("star"), Sprite("lock")};
    // Number 1 is the lock, so the style's sprites count from zero. Inside the red, a sprite stays
    // white unless its tag asks for a tint.
    const TextLayout layout = Lay("<color=red><sprite name=gold><sprite=1><sprite name=\"arrow\" tint=1>");
    EXPECT_EQ(layout.PlainText(), "[gold][lock][arrow]");
    EXPECT_EQ(layout.Glyphs()[0].color, Color::White());
    EXPECT_EQ(layout.Glyphs()[2].color, Color::Parse("red"));
}

TEST_F(TextLayoutTest, FallsBackToOtherFontsAndKeepsEmojiSequencesWhole) {
    const TextLayout layout = Lay("1Ж★💃🏽👨‍🍳🇸🇪1️⃣");
    EXPECT_THAT(layout.Faults(), IsEmpty());
    std::vector<std::string> sprites;
    for (const GlyphQuad& quad : layout.Glyphs()) sprites.push_back(quad.sprite.Name());
    // Three characters come out as glyphs, which have no sprite name. Each emoji, though made of
    // several code points, gives a single sprite; the last begins with the same digit as the text,
    // which was a plain glyph there.
    EXPECT_THAT(sprites, ElementsAre("", "", "", "emoji:💃🏽", "emoji:👨‍🍳", "emoji:🇸🇪", "emoji:1️⃣"));
}

TEST_F(TextLayoutTest, NamesWhatIsMissing) {
    EXPECT_THAT(Lay("<sprite name=\"unicorn\"><sprite=99><font=\"Gothic\" material=\"Chrome\">\U00013000").Faults(),
                ElementsAre("missing sprite 'unicorn'", "missing sprite '99'", "missing font 'Gothic'",
                            "missing text material 'Chrome'", "missing glyph '\U00013000'"));

    MissingTextKeys keys;
    for (const char* key : {"stage_name", "Not a key", "12"}) keys.Add(key);
    // A key counts only as a whole word, so stage_names does not match. The other two are in the
    // text as well, but are not reported.
    EXPECT_THAT(keys.ShownIn("12 stage_name, stage_names. Not a key"), ElementsAre("stage_name"));
}

TEST_F(TextLayoutTest, AFontThatIsNotInstalledIsReportedOnceAndStoodInFor) {
    WriteContent("fonts.json", R"({"defaultFont": "Gone", "lastResortFont": "Spare", "fonts": {
        "Gone": {"family": "No Such Family", "style": "Bold"}, "Spare": {"family": "DejaVu Sans", "style": "Bold"}}})");
    // Two different texts are laid out, both with their glyphs in place, yet just one error may be
    // left at the end.
    EXPECT_EQ(Lay("ab").Glyphs().size(), 2u);
    EXPECT_EQ(Lay("abc").Glyphs().size(), 3u);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("No Such Family")));
}

// A face keeps the runs it shaped. Whatever was shaped before, in whatever order and however many, each run must come
// out as a face that never saw it shapes it.
TEST_F(TextLayoutTest, ARunShapedAgainComesOutAsFromAFreshFace) {
    const auto shapedBy = [](FontFace& face, std::u32string_view run) {
        std::vector<std::tuple<unsigned, unsigned, float, Vector2>> glyphs;
        // Copies the values out, so that a result can be compared as a whole and does not depend
        // on what the face does with later runs.
        for (const ShapedGlyph& glyph : face.Shape(run))
            glyphs.emplace_back(glyph.id, glyph.cluster, glyph.advance, glyph.offset);
        return glyphs;
    };
    std::vector<std::u32string> runs{U"AV", U"A", U"VA", U"AVA", U"12,345", U"12,346", U"1", U"0.99K"};
    for (int i = 0; i < 1500; ++i) runs.push_back(Strings::ToUtf32(std::to_string(i)));

    // Each run's first shaping on a face of its own library, which the engine's has not touched.
    FontLibrary freshLibrary;
    FontFace& fresh = *freshLibrary.FindFont("")->face;
    std::vector<decltype(shapedBy(fresh, U""))> expected;
    for (const std::u32string& run : runs) expected.push_back(shapedBy(fresh, run));

    FontFace& face = *Engine::Get<FontLibrary>().FindFont("")->face;
    // The first round meets runs that the face may not have seen; the second asks for each of the
    // 1508 again after all the others have gone through.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < runs.size(); ++i)
            ASSERT_EQ(shapedBy(face, runs[i]), expected[i]) << Strings::ToUtf8(runs[i]) << " in round " << round;
    }
}

// Runs put together from their letters come out exactly as the font shapes them whole, in every face of the game.
TEST_F(TextLayoutTest, ARunOfPlainLettersShapesAsTheFontSays) {
    std::vector<std::u32string> runs{U"AV",     U"VA",     U"To",  U"1.23K", U"45.6M",    U"999.99aa", U"12,345",
                                     U"3:05",   U"+15%",   U"x2",  U"11",    U"Level 12", U"fi ffl",   U"WAVE",
                                     U"AVATAR", U"Type 7", U"LT.", U"r.",    U"Collect!", U"1/10",     U"-7",
                                     U"$4.20",  U"(99)",   U"7",   U"K",     U".",        U" "};
    // Adds amounts such as 91.5T, from i = 7: 7 * 13 gives the number and 7 % 4 the letter.
    for (int i = 0; i < 1200; i += 7) runs.push_back(Strings::ToUtf32(std::to_string(i * 13) + ".5" + "KMBT"[i % 4]));
    for (const char* name : {"", "LurvanLight", "Rounded", "Mono", "Symbols"}) {
        const Font* font = Engine::Get<FontLibrary>().FindFont(name);
        if (!font || !font->face) continue;
        FontFace& face = *font->face;
        for (int round = 0; round < 2; ++round) {
            for (const std::u32string& run : runs) {
                const std::vector<ShapedGlyph> whole = face.ShapeAlone(run);
                const std::span<const ShapedGlyph> shaped = face.Shape(run);
                // Must stop the test when it fails, since the loop below indexes both results by
                // the length of one.
                ASSERT_EQ(shaped.size(), whole.size()) << name << ": " << Strings::ToUtf8(run);
                for (std::size_t i = 0; i < whole.size(); ++i) {
                    EXPECT_EQ(shaped[i].id, whole[i].id) << name << ": " << Strings::ToUtf8(run);
                    EXPECT_EQ(shaped[i].cluster, whole[i].cluster) << name << ": " << Strings::ToUtf8(run);
                    // Compared exactly, with no tolerance: a run put together from letters may not
                    // differ even by rounding.
                    EXPECT_EQ(shaped[i].advance, whole[i].advance) << name << ": " << Strings::ToUtf8(run);
                    EXPECT_EQ(shaped[i].offset, whole[i].offset) << name << ": " << Strings::ToUtf8(run);
                }
            }
        }
    }
}

}  // namespace
