/*
 * Turns a text and its style into a row of pieces (letters, blanks, sprites, gaps and line breaks)
 * and measures the lines they form. Shape first lets ReplaceLetters patch the existing pieces,
 * which works for a plain text of unchanged length and style. Otherwise it parses the markup, adds
 * the pieces span by span and finds the natural lines. BreakLines then divides the same pieces for
 * a given width without shaping again. The pieces point into the spans of the markup, so they must
 * be rebuilt whenever it is parsed anew.
 */
#include "engine/text/ShapedText.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextStyle.h"

namespace {

using Kind = TextPiece::Kind;

// In em.
constexpr float LineHeight = 1.16f;
constexpr float SpriteHeight = 1.2f;
constexpr float SpriteMargin = 0.04f;
constexpr float TabWidth = 1;

// Unicode's zero width joiner, emoji variation selector and enclosing keycap, which bind to the
// characters before them.
constexpr char32_t Joiner = 0x200D;
constexpr char32_t AsEmoji = 0xFE0F;
constexpr char32_t Keycap = 0x20E3;

bool IsFlagLetter(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool IsSkinTone(char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }
// Scripts that are written without spaces and may break anywhere.
bool IsIdeographic(char32_t c) { return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFF60); }
bool IsControl(char32_t c) { return c < U' '; }

// Characters that both have, such as digits, are letters unless they are marked as emoji.
bool StartsWithEmoji(std::u32string_view text, const Font& font) {
    // The text must not be empty and the font must have its face. A plain "1" stays a letter if
    // the font has it; followed by the selector it is tried as an emoji.
    const bool marked = text.size() > 1 && text[1] == AsEmoji;
    if (!marked && font.face->Has(text[0])) return false;
    const FontFace* emoji = Engine::Get<FontLibrary>().EmojiFace();
    return text[0] != Joiner && emoji && emoji->Has(text[0]);
}

std::size_t EmojiLength(std::u32string_view text) {
    // Flags are pairs of letters, so four in a row make two flags.
    if (text.size() > 1 && IsFlagLetter(text[0]) && IsFlagLetter(text[1])) return 2;
    std::size_t length = 1;
    for (; length < text.size(); ++length) {
        const char32_t next = text[length];
        // Modifiers are taken in, and so is whatever follows a joiner. A thumb with a skin tone
        // has length 2, two people linked by a joiner 3, and a digit with selector and keycap 3.
        if (next != AsEmoji && next != Keycap && next != Joiner && !IsSkinTone(next) && text[length - 1] != Joiner)
            break;
    }
    return length;
}

}  // namespace

namespace {

// Printable ASCII, of which no tag can be made.
bool IsPlainLetters(std::string_view text) {
    // Each such character is a single byte, so an index into the text is also the index of its
    // character in the span. ReplaceLetters relies on this.
    return std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~' && c != '<'; });
}

}  // namespace

void ShapedText::Shape(std::string_view text, const TextStyle& style) {
    if (ReplaceLetters(text, style)) return;
    // Cleared first, because AddRun sets it again if the new text qualifies.
    _lettersFace = nullptr;
    _markup.Reparse(text, style);
    // Must be set before the pieces are made, as Letter reads it.
    _letterSpacing = style.letterSpacing;
    _pieces.clear();
    _pieces.reserve(text.size());
    for (const TextSpan& span : _markup.spans) {
        switch (span.kind) {
            case TextSpan::Kind::Characters: AddCharacters(span); break;
            case TextSpan::Kind::Sprite: AddSprite(span, span.sprite); break;
            case TextSpan::Kind::Gap: _pieces.push_back({.span = &span, .advance = span.gap}); break;
        }
    }
    // Checked after the shaping, so that glyphs found missing there count as faults too. A text
    // that passes can have its letters replaced next time.
    const bool plain = _markup.spans.size() == 1 && _markup.faults.empty() && IsPlainLetters(text);
    if (!plain) _lettersFace = nullptr;
    FindNaturalLines();
}

// Only letters of the face, each put together as before its new neighbour, so that all comes out as shaped anew. A
// letter that cannot be put together leaves the rest to be shaped anew, which reads nothing of what was here.
bool ShapedText::ReplaceLetters(std::string_view text, const TextStyle& style) {
    const std::string& old = _markup.plainText;
    // With one composed run in one line, piece i is letter i, which the replacement below depends
    // on.
    if (!_lettersFace || text.size() != old.size() || _naturalLines.size() != 1 || !IsPlainLetters(text)) return false;
    TextSpan& span = _markup.spans.front();
    const Markup::StyleTypeface& typeface = _markup.styleTypeface;
    if (typeface.library != &Engine::Get<FontLibrary>() || typeface.font != style.font ||
        typeface.material != style.material || span.look.size != style.size || _letterSpacing != style.letterSpacing)
        return false;

    FontFace& face = *_lettersFace;
    const auto next = [](std::string_view letters, std::size_t i) -> char32_t {
        return i + 1 < letters.size() ? letters[i + 1] : 0;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A letter's advance can depend on the one after it. From "12" to "13" both letters are
        // composed again, since the 1 has a new neighbour; from "19" to "29" the first one is
        // enough.
        if (text[i] == old[i] && next(text, i) == next(old, i)) continue;
        const ShapedGlyph* letter = face.Has(text[i]) ? face.ComposedLetter(text[i], next(text, i)) : nullptr;
        if (!letter || letter->id == 0) return false;
        _pieces[i] = Letter(span, face, *letter, text[i]);
        span.characters[i] = text[i];
    }
    // Assigned after the loop, which compares against the old text through a reference to this
    // string.
    _markup.plainText = text;

    // Still the one line, of the same height: only how far it reaches changes, added up as FindNaturalLines does.
    TextLine& line = _naturalLines.front();
    float pen = 0;
    line.width = 0;
    _naturalReach = 0;
    for (const TextPiece& piece : _pieces) {
        pen += piece.advance;
        if (piece.kind != Kind::Solid) continue;
        line.width = pen;
        _naturalReach = std::max(_naturalReach, pen);
    }
    return true;
}

void ShapedText::AddCharacters(const TextSpan& span) {
    for (std::u32string_view text = span.characters; !text.empty();) {
        // Control characters other than newline and tab are skipped one at a time and leave no
        // piece.
        std::size_t taken = 1;
        if (text[0] == U'\n')
            _pieces.push_back({.kind = Kind::LineBreak, .span = &span});
        else if (text[0] == U'\t')
            _pieces.push_back(
                {.kind = Kind::Blank, .span = &span, .advance = TabWidth * span.look.size, .mayBreakAfter = true});
        else if (!IsControl(text[0]))
            taken = StartsWithEmoji(text, *span.look.font) ? AddEmoji(span, text) : AddRun(span, text);
        text.remove_prefix(taken);
    }
}

std::size_t ShapedText::AddEmoji(const TextSpan& span, std::u32string_view text) {
    const std::u32string_view emoji = text.substr(0, EmojiLength(text));
    // Emoji are drawn as sprites, looked up by the whole sequence in UTF-8. One without a sprite
    // is reported and leaves no piece.
    if (const Sprite sprite = Sprite::Find("emoji:" + Strings::ToUtf8(emoji)))
        AddSprite(span, sprite);
    else
        ReportMissing(emoji);
    return emoji.size();
}

// Shapes as many characters as come from the same face as the first.
std::size_t ShapedText::AddRun(const TextSpan& span, std::u32string_view text) {
    const Font& font = *span.look.font;
    FontLibrary& library = Engine::Get<FontLibrary>();
    const auto faceFor = [&](char32_t character) {
        FontFace* face = library.FaceFor(font, character);
        // A character that no face has goes to the font's own face, where it comes out as glyph 0
        // and is reported below.
        return face ? face : font.face.get();
    };
    FontFace* face = faceFor(text[0]);
    std::size_t length = 1;
    // The first character was already found to be neither a control character nor an emoji, so the
    // check starts at the second.
    while (length < text.size() && !IsControl(text[length]) && !StartsWithEmoji(text.substr(length), font) &&
           faceFor(text[length]) == face)
        ++length;

    const std::u32string_view run = text.substr(0, length);
    bool composed = false;
    for (const ShapedGlyph& shaped : face->Shape(run, &composed)) {
        // The cluster is the position in the run of the character that the glyph stems from. The
        // run starts where the text does, so it indexes both.
        if (shaped.id == 0) ReportMissing(text.substr(shaped.cluster, 1));
        _pieces.push_back(Letter(span, *face, shaped, text[shaped.cluster]));
    }
    // The run has to cover its span completely and use the font's own face. Whether that span is
    // the whole text is checked at the end of Shape.
    if (composed && face == font.face.get() && run.size() == span.characters.size()) _lettersFace = face;
    return length;
}

TextPiece ShapedText::Letter(const TextSpan& span, FontFace& face, const ShapedGlyph& shaped,
                             char32_t character) const {
    // Glyph measures are in em and are scaled here. An advance of 0.5 with a spacing of 0.1 at
    // size 20 gives 12. A glyph without advance, such as a combining mark, gets no spacing, so it
    // stays on its letter.
    const float size = span.look.size;
    Glyph& glyph = face.GetGlyph(shaped.id);
    return {
        .kind = character == U' ' ? Kind::Blank : Kind::Solid,
        .span = &span,
        .glyph = &glyph,
        .ink =
            Rect::FromCorners((glyph.Ink().Min() + shaped.offset) * size, (glyph.Ink().Max() + shaped.offset) * size),
        .advance = shaped.advance > 0 ? (shaped.advance + _letterSpacing) * size : 0,
        .mayBreakAfter = character == U' ' || IsIdeographic(character),
    };
}

void ShapedText::AddSprite(const TextSpan& span, const Sprite& sprite) {
    const float em = span.look.size;
    const float height = SpriteHeight * em, width = height * sprite.Aspect();
    // Centres the sprite on the capitals. At size 20 with a cap height of 0.7 em the middle is at
    // 7, so a sprite 24 high reaches from -5 to 19.
    const float middleOfCapitals = span.look.font->face->CapHeight() * em / 2;
    _pieces.push_back({.span = &span,
                       .sprite = sprite,
                       .ink = {SpriteMargin * em, middleOfCapitals - height / 2, width, height},
                       .advance = width + 2 * SpriteMargin * em});
}

void ShapedText::ReportMissing(std::u32string_view characters) {
    _markup.faults.push_back("missing glyph '" + Strings::ToUtf8(characters) + "'");
}

std::vector<TextLine> ShapedText::BreakLines(float width, bool splitWords) const {
    std::vector<TextLine> lines;
    for (std::size_t first = 0; first < _pieces.size();) {
        // The length is at least 1 whatever the width, so the loop ends.
        const std::size_t length = LineLength(first, width, splitWords);
        lines.push_back(Measure(std::span(_pieces).subspan(first, length)));
        first += length;
    }
    return lines;
}

// As BreakLines at no limit, which only a solid piece past the width could break differently.
void ShapedText::FindNaturalLines() {
    _naturalLines.clear();
    _naturalReach = 0;
    for (std::size_t first = 0; first < _pieces.size();) {
        std::size_t length = 0;
        float pen = 0;
        for (const auto rest = std::span(_pieces).subspan(first); length < rest.size();) {
            const TextPiece& piece = rest[length++];
            if (piece.kind == Kind::LineBreak) break;
            pen += piece.advance;
            // Holds the furthest reach of a solid piece over the lines. At that width or more,
            // LineLength finds nothing to wrap.
            if (piece.kind == Kind::Solid) _naturalReach = std::max(_naturalReach, pen);
        }
        _naturalLines.push_back(Measure(std::span(_pieces).subspan(first, length)));
        first += length;
    }
}

std::size_t ShapedText::LineLength(std::size_t first, float width, bool splitWords) const {
    const auto rest = std::span(_pieces).subspan(first);
    std::size_t lastBreak = 0;
    float pen = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i].kind == Kind::LineBreak) return i + 1;
        pen += rest[i].advance;
        // Blanks may hang over the edge; it takes a solid piece to force a break. With advances of
        // 10 and a width of 35, the c of "ab cd" ends at 40, and the line goes back to the break
        // after the space.
        if (pen > width && rest[i].kind == Kind::Solid) {
            if (lastBreak > 0) return lastBreak;
            // The first piece stays even if it is too wide by itself, as an empty line would make
            // no progress. Without splitWords a long word runs on past the width.
            if (splitWords && i > 0) return i;
        }
        // Noted after the width check, so a piece that does not fit cannot offer its own end as
        // the break.
        if (rest[i].mayBreakAfter) lastBreak = i + 1;
    }
    return rest.size();
}

// Capitals lie in the middle of their line, so a label looks centred in its box whatever the font's own metrics say.
TextLine ShapedText::Measure(std::span<const TextPiece> pieces) const {
    TextLine line{pieces};
    float pen = 0;
    for (const TextPiece& piece : pieces) {
        pen += piece.advance;
        // Taken at solid pieces, so trailing blanks do not widen the line or shift it when it is
        // centred.
        if (piece.kind == Kind::Solid) line.width = pen;
        // A line break adds no height to a line with other pieces. Alone, it gives the empty line
        // the height of its own look.
        if (piece.kind == Kind::LineBreak && pieces.size() > 1) continue;

        const SpanLook& look = piece.span->look;
        const float capHeight = look.font->face->CapHeight();
        // At size 20 with a cap height of 0.7 em the ascent is 18.6 and the descent 4.6, together
        // 23.2 or 1.16 em. The middle of the capitals, at 7, is then 11.6 from both edges.
        line.ascent = std::max(line.ascent, (LineHeight + capHeight) / 2 * look.size + look.rise);
        line.descent = std::max(line.descent, (LineHeight - capHeight) / 2 * look.size - look.rise);
    }
    return line;
}
