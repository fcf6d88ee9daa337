#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextStyle.h"

class Glyph;
class Painter;
class ShapedText;
struct TextLine;
struct TextMaterial;

// One visible character or inline sprite, in the units of the text's box.
struct GlyphQuad {
    // Bottom left, top left, top right, bottom right. Move them to bend the text.
    std::array<Vector2, 4> corners;
    float baseline = 0;
    float fontSize = 0;
    // Set by a colour tag, which replaces the colour of the text but for its
    // alpha.
    Color color{1, 1, 1, 1};
    bool hasOwnColor = false;

    // Either a glyph with its material, or a sprite.
    Glyph* glyph = nullptr;
    const TextMaterial* material = nullptr;
    Sprite sprite;
};

// A rich text, shaped, wrapped and fitted into a box. Needs no GL context. The
// tags are described in docs/text.md.
class TextLayout {
public:
    TextLayout() = default;
    TextLayout(std::string_view text, const TextStyle& style, const Rect& box);
    // From a text shaped for the same style, which can serve again.
    TextLayout(const ShapedText& shaped, const TextStyle& style, const Rect& box);
    // Lays out another text in the room that this one took.
    void Lay(const ShapedText& shaped, const TextStyle& style, const Rect& box);

    // The room that the text takes at its full size, wrapped at a width if the
    // style wraps.
    static Vector2 Measure(std::string_view text, const TextStyle& style, float width = 1e9f);
    static Vector2 Measure(const ShapedText& shaped, const TextStyle& style, float width = 1e9f);

    std::span<GlyphQuad> Glyphs() { return _glyphs; }
    std::span<const GlyphQuad> Glyphs() const { return _glyphs; }
    // The box around the lines, and the size that the text was shrunk to.
    const Rect& GetBounds() const { return _bounds; }
    float FontSize() const { return _fontSize; }
    int LineCount() const { return _lineCount; }
    // Where the next character would go, on the last baseline.
    Vector2 EndPosition() const { return _endPosition; }

    // The text without its tags; sprites read as [name].
    const std::string& PlainText() const { return _plainText; }
    bool Overflows() const { return _overflows; }
    // Missing glyphs, sprites, fonts and materials.
    const std::vector<std::string>& Faults() const { return _faults; }

    void Paint(Painter& painter, Color color) const;

private:
    void PlaceLine(const TextLine& line, Vector2 pen, float scale);

    std::vector<GlyphQuad> _glyphs;
    Rect _bounds;
    float _fontSize = 0;
    int _lineCount = 0;
    Vector2 _endPosition;
    std::string _plainText;
    bool _overflows = false;
    std::vector<std::string> _faults;
};
