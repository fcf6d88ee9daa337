/*
 * Edits one label in place and checks after each edit that its layout equals a TextLayout built
 * from nothing out of the label's present text, style and rectangle. Both tests drive a table of
 * named edits through the same comparison. The label is never reset between edits, so each one
 * starts from whatever the earlier ones left behind, and the order of the tables is part of what
 * is tested.
 */
#include <fmt/format.h>

#include <functional>

#include "UiFixture.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"

namespace {

struct Change {
    const char* name;
    // Edits the label it is given and leaves the checking to the caller.
    std::function<void(Text&)> make;
};

class TextTest : public UiFixture {
protected:
    Text& Label() { return Get<Text>("Label"); }

    // The label's own layout, after it took every change before, against one made from nothing.
    void ExpectLaidOutAfresh(const char* change) {
        // Names the edit in each failure below, since all edits share these same lines.
        SCOPED_TRACE(change);
        Text& text = Label();
        const TextLayout& kept = text.Layout();
        const TextLayout fresh(text.GetText(), text.Style(), text.GetRectTransform().GetRect());
        EXPECT_EQ(kept.PlainText(), fresh.PlainText());
        EXPECT_EQ(kept.Faults(), fresh.Faults());
        EXPECT_EQ(kept.LineCount(), fresh.LineCount());
        EXPECT_EQ(kept.FontSize(), fresh.FontSize());
        EXPECT_EQ(kept.GetBounds(), fresh.GetBounds());
        // The preferred sizes are compared apart from the layout because they are measured without
        // the label's rectangle: the width with no limit, the height within 300 units.
        EXPECT_EQ(text.PreferredWidth(), TextLayout::Measure(text.GetText(), text.Style()).x);
        EXPECT_EQ(text.PreferredHeight(300), TextLayout::Measure(text.GetText(), text.Style(), 300).y);
        // The loop indexes both lists up to the fresh count, so unequal counts must stop here.
        // ASSERT leaves only this function, and the calling test goes on to its next edit.
        ASSERT_EQ(kept.Glyphs().size(), fresh.Glyphs().size());
        for (std::size_t i = 0; i < fresh.Glyphs().size(); ++i) {
            const GlyphQuad &was = kept.Glyphs()[i], &is = fresh.Glyphs()[i];
            EXPECT_EQ(was.corners, is.corners) << "glyph " << i;
            EXPECT_EQ(was.glyph, is.glyph) << "glyph " << i;
            EXPECT_EQ(was.material, is.material) << "glyph " << i;
            EXPECT_EQ(was.fontSize, is.fontSize) << "glyph " << i;
            EXPECT_EQ(was.color, is.color) << "glyph " << i;
            EXPECT_EQ(was.sprite.Name(), is.sprite.Name()) << "glyph " << i;
        }
    }
};

// A label shapes each new text in the room of the last, and keeps what it found of its style: whatever it showed
// before, it must come out as a label that shows only this.
TEST_F(TextTest, ATextThatChangesIsLaidOutAsAFreshOne) {
    Show("<node name='Label' size='600 200'><Text text='Cash 1,000' material='Gold'/></node>");
    // Some entries lean on those before them: "1.23K" is set while the style still names the
    // missing font, and rich text is switched off while the text holds tags, which tests the same
    // string read both ways. The whole style resets the members it does not name to their
    // defaults.
    const std::vector<Change> changes{
        {"digits", [](Text& text) { text.SetText("Cash 1,001"); }},
        {"more spans", [](Text& text) { text.SetText("<color=red>12</color> <sprite name=gold> of <size=50%>99"); }},
        {"fewer spans", [](Text& text) { text.SetText("7"); }},
        {"a missing font in a tag", [](Text& text) { text.SetText("<font=\"Gothic\">x</font> y"); }},
        {"other letters", [](Text& text) { text.SetText("Жёлтый 金币金币 12"); }},
        {"font", [](Text& text) { text.ChangeStyle(&TextStyle::font, "Mono"); }},
        {"material", [](Text& text) { text.SetFontMaterial("Plain"); }},
        {"a missing font", [](Text& text) { text.ChangeStyle(&TextStyle::font, "Gothic"); }},
        {"a text in a missing font", [](Text& text) { text.SetText("1.23K"); }},
        {"the default font", [](Text& text) { text.ChangeStyle(&TextStyle::font, ""); }},
        {"size", [](Text& text) { text.SetFontSize(90); }},
        {"letter spacing", [](Text& text) { text.ChangeStyle(&TextStyle::letterSpacing, 0.2f); }},
        {"tags", [](Text& text) { text.SetText("<size=150%>Collect</size> <color=#0f0>all"); }},
        {"no tags", [](Text& text) { text.SetRichText(false); }},
        {"alignment", [](Text& text) { text.SetAlign(TextAlign::Right); }},
        {"wrapping", [](Text& text) { text.ChangeStyle(&TextStyle::wrap, false); }},
        {"line spacing", [](Text& text) { text.ChangeStyle(&TextStyle::lineSpacing, 1.5f); }},
        {"a whole style", [](Text& text) { text.SetStyle({.material = "Cash", .size = 30}); }},
        {"box", [](Text& text) { text.GetRectTransform().SetSizeDelta({200, 100}); }},
    };
    for (const Change& change : changes) {
        // Asks for a layout before the edit, so that even the first edit meets a label that has
        // already been laid out.
        Label().Layout();
        change.make(Label());
        ExpectLaidOutAfresh(change.name);
    }
}

// A count that goes on replaces only the letters that changed and their neighbours: each amount must still come out as
// shaped anew, whether its length, its kerned pairs, its spacing or its letters' face changes with it.
TEST_F(TextTest, ACountThatGoesOnIsLaidOutAsAFreshOne) {
    Show("<node name='Label' size='600 200'><Text text='0' material='Gold'/></node>");
    const std::vector<Change> changes{
        {"letter spacing", [](Text& text) { text.ChangeStyle(&TextStyle::letterSpacing, -0.05f); }},
        {"font", [](Text& text) { text.ChangeStyle(&TextStyle::font, "Rounded"); }},
        {"size", [](Text& text) { text.SetFontSize(30); }},
    };
    // Neighbouring entries differ by little: "AV 10" to "AA 10" swaps one letter of a pair at
    // equal length, and "To 7T!" adds one at the end. "To 7T" comes back after an accented letter
    // and after a bold tag, so traces of either would show.
    const std::vector<const char*> texts{"AV 10", "AA 10",  "VA 10",      "VA 11", "VA 1K",   "VA 7T",
                                         "To 7T", "To 7T!", "To 7\u00e9", "To 7T", "T<b> 7T", "To 7T"};
    // Runs one round more than there are changes: round 0 uses the label as shown, and round n
    // first applies entry n - 1. The changes add up, so the last round has the spacing, the font
    // and the size together.
    for (std::size_t round = 0; round <= changes.size(); ++round) {
        if (round > 0) {
            changes[round - 1].make(Label());
            ExpectLaidOutAfresh(changes[round - 1].name);
        }
        // Grows unevenly so that digits change at different places: 1, 4.37, 8.99 and 15.31 show
        // as "1", "4", "9" and "15". The format switches between 739.23 and 1015.75, where "739"
        // is followed by "1.02K".
        for (double amount = 1; amount < 1e7; amount = amount * 1.37 + 3) {
            Label().SetText(amount < 1000 ? fmt::format("{:.0f}", amount) : fmt::format("{:.2f}K", amount / 1000));
            ExpectLaidOutAfresh(Label().GetText().c_str());
        }
        for (const char* text : texts) {
            Label().SetText(text);
            ExpectLaidOutAfresh(text);
        }
    }
}

}  // namespace
