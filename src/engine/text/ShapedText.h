#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Markup.h"

class FontFace;
class Glyph;
struct ShapedGlyph;
struct TextStyle;

// The smallest thing that a line is made of. Lengths are in local units, before any shrinking.
struct TextPiece {
    enum class Kind { Solid, Blank, LineBreak };

    Kind kind = Kind::Solid;
    const TextSpan* span = nullptr;
    Glyph* glyph = nullptr;
    Sprite sprite;
    // From the pen; empty when there is nothing to draw.
    Rect ink;
    float advance = 0;
    bool mayBreakAfter = false;
};

struct TextLine {
    std::span<const TextPiece> pieces;
    float width = 0;
    float ascent = 0;
    float descent = 0;
};

// A text turned into glyphs and sprites at its full size, ready to be broken into lines.
// Everything in it shrinks alike, so trying a smaller size is only trying a greater width.
class ShapedText {
public:
    ShapedText() = default;
    ShapedText(std::string_view text, const TextStyle& style) { Shape(text, style); }
    ShapedText(const ShapedText&) = delete;

    // Shapes another text in the room that the last one took.
    void Shape(std::string_view text, const TextStyle& style);

    const std::string& PlainText() const { return _markup.plainText; }
    const std::vector<std::string>& Faults() const { return _markup.faults; }

    // A word that is too long for a line sticks out, unless it may be split.
    std::vector<TextLine> BreakLines(float width, bool splitWords) const;
    // The lines as only line breaks end them, which is how any width from NaturalReach() on breaks them.
    std::span<const TextLine> NaturalLines() const { return _naturalLines; }
    // The furthest that the pen gets at a solid piece of the natural lines.
    float NaturalReach() const { return _naturalReach; }

private:
    void AddCharacters(const TextSpan& span);
    std::size_t AddEmoji(const TextSpan& span, std::u32string_view text);
    std::size_t AddRun(const TextSpan& span, std::u32string_view text);
    void AddSprite(const TextSpan& span, const Sprite& sprite);
    TextPiece Letter(const TextSpan& span, FontFace& face, const ShapedGlyph& shaped, char32_t character) const;
    void ReportMissing(std::u32string_view characters);
    bool ReplaceLetters(std::string_view text, const TextStyle& style);
    void FindNaturalLines();

    std::size_t LineLength(std::size_t first, float width, bool splitWords) const;
    TextLine Measure(std::span<const TextPiece> pieces) const;

    Markup _markup;
    float _letterSpacing = 0;
    std::vector<TextPiece> _pieces;
    // The style's own face, when the text is all plain letters of it put together one by one and nothing is missing.
    // A text of as many plain letters in the same style then only replaces the letters that changed, and those
    // beside which one did: a count that goes on keeps the pieces of its other digits.
    FontFace* _lettersFace = nullptr;
    std::vector<TextLine> _naturalLines;
    float _naturalReach = 0;
};
