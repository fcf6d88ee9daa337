#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"
#include "engine/text/Glyph.h"

// A glyph as shaping placed it. Lengths are in em.
struct ShapedGlyph {
    unsigned id = 0;
    // The index of the first character that it stands for.
    unsigned cluster = 0;
    float advance = 0;
    Vector2 offset;
};

// One font file: which characters it has, how they join and kern, and what they look like.
// Lengths are in em, with y up from the baseline.
class FontFace {
public:
    using Segment = std::pair<Vector2, Vector2>;

    // Throws when the file is no font. The distance fields of its glyphs go into the atlas.
    FontFace(const std::string& path, int index, Atlas& atlas);
    ~FontFace();

    bool Has(char32_t character) const;
    float CapHeight() const { return _capHeight; }
    // The same characters always shape alike, so a run is shaped once and kept; the result holds until the next call.
    // `composed` tells whether it was put together from its letters.
    std::span<const ShapedGlyph> Shape(std::u32string_view text, bool* composed = nullptr);
    // A letter of a run put together from its letters, as Shape places it before the next one (0 at the end); none
    // where Shape would not put the run together.
    const ShapedGlyph* ComposedLetter(char32_t letter, char32_t next);
    // Shapes the run as the font says, keeping nothing.
    std::vector<ShapedGlyph> ShapeAlone(std::u32string_view text);

    // For a face of outlines.
    Glyph& GetGlyph(unsigned id);
    std::vector<Segment> Outline(unsigned id);
    // For a face of colour bitmaps: the glyph on a square, with premultiplied alpha.
    Picture ColorBitmap(unsigned id);

private:
    struct Handles;

    Rect InkOf(unsigned id) const;
    void ShapeAnew(std::u32string_view text, std::vector<ShapedGlyph>& glyphs);
    // A run of plain letters whose neighbours the font at most kerns is put together from its letters, each placed as
    // in its pair with the next: an amount that counts is mostly new runs of digits.
    bool ComposeOfLetters(std::u32string_view text, std::vector<ShapedGlyph>& glyphs);
    const ShapedGlyph* LetterAlone(char32_t character);
    // The left letter of the pair as the font places it beside the right one; none if the pair does more than kern.
    const ShapedGlyph* LeftOfPair(char32_t left, char32_t right);

    std::unique_ptr<Handles> _handles;
    Atlas& _atlas;
    float _emPerUnit = 0;
    float _capHeight = 0;
    std::unordered_map<unsigned, Glyph> _glyphs;
    // Whether the face has each of the first characters, asked for every letter shaped: 0 unknown, 1 yes, 2 no.
    mutable std::array<std::uint8_t, 128> _hasAscii{};
    // A run put together from its letters is made anew each time, in a room of its own: an amount that counts shows
    // mostly new runs.
    std::vector<ShapedGlyph> _composed;
    // Timers and words show few runs again and again; a full store starts over.
    struct RunHash {
        using is_transparent = void;
        std::size_t operator()(std::u32string_view run) const { return std::hash<std::u32string_view>()(run); }
    };
    std::unordered_map<std::u32string, std::vector<ShapedGlyph>, RunHash, std::equal_to<>> _shapedRuns;
    // What the font says of the printable ASCII letters, learnt as they come: 0 unknown, 1 yes, 2 no.
    static constexpr char32_t FirstPlain = U' ', LastPlain = U'~';
    static constexpr std::size_t PlainCount = LastPlain - FirstPlain + 1;
    struct Letter {
        ShapedGlyph glyph;
        std::uint8_t alone = 0;
    };
    std::array<Letter, PlainCount> _letters{};
    enum PairLook : std::uint8_t { Unknown, Apart, Kerned, Joined };
    std::array<std::uint8_t, PlainCount * PlainCount> _pairs{};
    std::unordered_map<std::size_t, ShapedGlyph> _kernedLefts;
};
