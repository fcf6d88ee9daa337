#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "engine/render/Painter.h"
#include "engine/render/flat/Atlas.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Glyph.h"
#include "engine/text/ShapedText.h"

namespace {

constexpr float Unbounded = std::numeric_limits<float>::infinity();
// Lets a text fit a box that was made from its own measurement, whatever the rounding.
constexpr float Tolerance = 0.05f;
// The air above the first line and below the last one may stick out of the box: this much of the font size.
constexpr float SpareHeight = 0.2f;
constexpr int SizeSearchSteps = 7;

constexpr std::array<Vector2, 4> UnitCorners{Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};

// The lines of a text at one scale. Their own lengths are not scaled; the size is.
struct Setting {
    // The natural lines of this text, if they serve, or else the setting's own.
    const ShapedText* natural = nullptr;
    std::vector<TextLine> ownLines;
    float scale = 1;
    Vector2 size;
    bool fits = true;

    std::span<const TextLine> Lines() const { return natural ? natural->NaturalLines() : ownLines; }
};

float BaselineDistance(const TextLine& upper, const TextLine& lower, const TextStyle& style) {
    return (upper.descent + lower.ascent) * style.lineSpacing;
}

Setting SetAt(const ShapedText& text, const TextStyle& style, Vector2 room, float scale, bool splitWords = false) {
    Setting setting{.scale = scale};
    const float width = style.wrap ? (room.x + Tolerance) / scale : Unbounded;
    if (text.NaturalReach() <= width)
        setting.natural = &text;
    else
        setting.ownLines = text.BreakLines(width, splitWords);
    const std::span<const TextLine> lines = setting.Lines();
    if (lines.empty()) return setting;

    Vector2 size(0, lines.front().ascent + lines.back().descent);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        size.x = std::max(size.x, lines[i].width);
        if (i > 0) size.y += BaselineDistance(lines[i - 1], lines[i], style);
    }
    setting.size = size * scale;
    setting.fits =
        setting.size.x <= room.x + 2 * Tolerance && setting.size.y <= room.y + SpareHeight * style.size * scale;
    return setting;
}

// Shrinking comes before splitting a word, which is the last resort.
Setting Fit(const ShapedText& text, const TextStyle& style, Vector2 room) {
    Setting full = SetAt(text, style, room, 1);
    if (full.fits) return full;

    const bool mayShrink = style.autoSize && style.minSize < style.size;
    const float leastScale = mayShrink ? std::max(style.minSize / style.size, 0.01f) : 1;
    Setting best = SetAt(text, style, room, leastScale);
    if (!best.fits) {
        Setting split = SetAt(text, style, room, leastScale, true);
        return split.fits ? split : best;
    }

    float tooLarge = 1;
    for (int step = 0; step < SizeSearchSteps; ++step) {
        Setting tried = SetAt(text, style, room, (best.scale + tooLarge) / 2);
        if (tried.fits)
            best = std::move(tried);
        else
            tooLarge = tried.scale;
    }
    return best;
}

float ShareOfSlack(TextAlign align) { return align == TextAlign::Left ? 0 : align == TextAlign::Center ? 0.5f : 1; }

float ShareOfSlack(TextVerticalAlign align) {
    return align == TextVerticalAlign::Bottom ? 0 : align == TextVerticalAlign::Middle ? 0.5f : 1;
}

Color ColorOf(const GlyphQuad& quad, Color textColor) {
    return quad.hasOwnColor ? quad.color.WithAlpha(quad.color.a * textColor.a) : textColor;
}

// Hands letters to the painter a run at a time, each run of letters that share their field, size, grow and colours.
// A letter is grown by `grow` em and lowered by `drop` em, on a quad no larger than that takes.
class LetterRuns {
public:
    explicit LetterRuns(Painter& painter) : _painter(painter), _pixelsPerUnit(painter.PixelsPerUnit()) {}

    void Add(const GlyphQuad& letter, float grow, float drop, Color top, Color bottom) {
        const AtlasRegion& field = letter.glyph->Field();
        if (_count == MostLetters || !Continues(field.texture, letter.fontSize, grow, top, bottom)) {
            Flush();
            Start(field.texture, letter.fontSize, grow, top, bottom);
        }
        const Vector2 inkSize = letter.glyph->Ink().Size();
        const Vector2 margin = _reach / inkSize;
        const float lowered = drop / inkSize.y;
        const Vector2 origin = letter.corners[0];
        const Vector2 across = letter.corners[3] - origin, up = letter.corners[1] - origin;
        GlyphCorners& corners = *std::construct_at(Letters() + _count++);
        for (int i = 0; i < 4; ++i) {
            const Vector2 outwards = (UnitCorners[i] * 2.0f - 1.0f) * margin;
            corners.positions[i] = letter.corners[i] + across * outwards.x + up * (outwards.y - lowered);
            corners.uvs[i] = field.At(UnitCorners[i] + outwards);
        }
    }

    void Flush() {
        if (_count > 0) _painter.DrawGlyphs(_run, std::span<const GlyphCorners>(Letters(), _count));
        _count = 0;
    }

private:
    // Bit for bit, so that a letter joins a run only where it would come out exactly as on its own.
    template <class T>
    static bool Same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    bool Continues(Texture* field, float fontSize, float grow, Color top, Color bottom) const {
        return _count > 0 && field == _run.field && Same(fontSize, _fontSize) && Same(grow, _askedGrow) &&
               Same(top, _run.top) && Same(bottom, _run.bottom);
    }

    void Start(Texture* field, float fontSize, float grow, Color top, Color bottom) {
        _fontSize = fontSize;
        _askedGrow = grow;
        const float pixel = 1 / (_pixelsPerUnit * fontSize);
        // Text too small for the field's reach gives up some outline rather than show the edges of its quads.
        grow = std::min(grow, std::max(Glyph::Reach - pixel / 2, 0.0f));
        _reach = std::min(grow + pixel / 2, Glyph::Reach);
        _run = {.field = field,
                .range = 2 * Glyph::Reach * fontSize,
                .grow = grow * fontSize,
                .top = top,
                .bottom = bottom};
    }

    Painter& _painter;
    float _pixelsPerUnit;
    GlyphRun _run;
    float _fontSize = 0, _askedGrow = 0;
    // How far a letter's quad reaches past its ink, in em.
    float _reach = 0;
    GlyphCorners* Letters() { return std::launder(reinterpret_cast<GlyphCorners*>(_room.data())); }

    // Left as it is until a letter takes it: a run is mostly shorter than the room, which would be cleared for
    // nothing on every painting.
    static constexpr std::size_t MostLetters = 32;
    alignas(GlyphCorners) std::array<std::byte, sizeof(GlyphCorners) * MostLetters> _room;
    std::size_t _count = 0;
};

void PaintSprite(Painter& painter, const GlyphQuad& sprite, Color color) {
    Quad quad;
    for (int i = 0; i < 4; ++i) quad[i] = {sprite.corners[i], UnitCorners[i], color};
    painter.DrawQuad(sprite.sprite, quad);
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style, const Rect& box)
    : TextLayout(ShapedText(text, style), style, box) {}

TextLayout::TextLayout(const ShapedText& shaped, const TextStyle& style, const Rect& box) { Lay(shaped, style, box); }

void TextLayout::Lay(const ShapedText& shaped, const TextStyle& style, const Rect& box) {
    _plainText = shaped.PlainText();
    _faults = shaped.Faults();

    // A box without width or height only marks a place.
    const Vector2 room(box.width > 0 ? box.width : Unbounded, box.height > 0 ? box.height : Unbounded);
    const Setting setting = Fit(shaped, style, room);
    const std::span<const TextLine> lines = setting.Lines();
    _fontSize = style.size * setting.scale;
    _lineCount = static_cast<int>(lines.size());
    _overflows = !setting.fits;

    const Vector2 share(ShareOfSlack(style.align), ShareOfSlack(style.verticalAlign));
    const Vector2 corner = box.Min() + (box.Size() - setting.size) * share;
    _bounds = Rect::FromCorners(corner, corner + setting.size);
    _endPosition = corner;

    std::size_t pieces = 0;
    for (const TextLine& line : lines) pieces += line.pieces.size();
    _glyphs.clear();
    _glyphs.reserve(pieces);
    float baseline = _bounds.Max().y;
    const TextLine* above = nullptr;
    for (const TextLine& line : lines) {
        baseline -= (above ? BaselineDistance(*above, line, style) : line.ascent) * setting.scale;
        PlaceLine(line, {box.x + (box.width - line.width * setting.scale) * share.x, baseline}, setting.scale);
        above = &line;
    }
}

Vector2 TextLayout::Measure(std::string_view text, const TextStyle& style, float width) {
    return Measure(ShapedText(text, style), style, width);
}

Vector2 TextLayout::Measure(const ShapedText& shaped, const TextStyle& style, float width) {
    return SetAt(shaped, style, {width > 0 ? width : Unbounded, Unbounded}, 1).size;
}

void TextLayout::PlaceLine(const TextLine& line, Vector2 pen, float scale) {
    for (const TextPiece& piece : line.pieces) {
        const SpanLook& look = piece.span->look;
        if (!piece.ink.Empty()) {
            const bool keepsItsColors = piece.sprite && !piece.span->tinted;
            GlyphQuad& quad = _glyphs.emplace_back(GlyphQuad{
                .baseline = pen.y,
                .fontSize = look.size * scale,
                .color = keepsItsColors ? Color::White() : look.color.value_or(Color::White()),
                .hasOwnColor = keepsItsColors || look.color,
                .glyph = piece.glyph,
                .material = look.material,
                .sprite = piece.sprite,
            });
            const Vector2 corner = piece.ink.Min() + Vector2(0, look.rise);
            for (int i = 0; i < 4; ++i) quad.corners[i] = pen + (corner + piece.ink.Size() * UnitCorners[i]) * scale;
        }
        pen.x += piece.advance * scale;
    }
    _endPosition = pen;
}

// All outlines go first, or each would cut into the letter before it.
void TextLayout::Paint(Painter& painter, Color color) const {
    if (color.a <= 0) return;
    LetterRuns runs(painter);
    for (const GlyphQuad& quad : _glyphs) {
        if (!quad.glyph || quad.material->outline <= 0) continue;
        const TextMaterial& material = *quad.material;
        const Color outline = material.outlineColor.WithAlpha(material.outlineColor.a * ColorOf(quad, color).a);
        runs.Add(quad, material.outline, material.drop, outline, outline);
    }
    for (const GlyphQuad& quad : _glyphs) {
        const Color fill = ColorOf(quad, color);
        if (quad.glyph) {
            runs.Add(quad, 0, 0, fill * quad.material->top, fill * quad.material->bottom);
        } else {
            runs.Flush();
            PaintSprite(painter, quad, fill);
        }
    }
    runs.Flush();
}
