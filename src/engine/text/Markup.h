#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

struct Font;
struct TextMaterial;
struct TextStyle;

// What the open tags make of a stretch of text. Lengths are in local units, before any shrinking.
struct SpanLook {
    Font* font = nullptr;
    const TextMaterial* material = nullptr;
    float size = 0;
    float rise = 0;
    std::optional<Color> color;
};

// Characters of one look, or a sprite, or a gap.
struct TextSpan {
    enum class Kind { Characters, Sprite, Gap };

    Kind kind = Kind::Characters;
    SpanLook look;
    std::u32string characters;
    Sprite sprite;
    // Whether the sprite takes the colour of the text.
    bool tinted = false;
    float gap = 0;
};

// A text with its tags resolved. A tag need not be closed, and what is no valid tag stays as it is written. <lt>
// stands for a "<" that opens no tag.
struct Markup {
    static Markup Parse(std::string_view text, const TextStyle& style);
    // A text that the game did not write (a player's name, a service's message) as it must be put into a label that
    // obeys tags, so that it shows as it was typed.
    static std::string Literal(std::string_view text);
    // Parses into what an earlier text left, so that a label that changes keeps the room it had.
    void Reparse(std::string_view text, const TextStyle& style);

    std::vector<TextSpan> spans;
    std::string plainText;
    std::vector<std::string> faults;

    // What the style's font and material were found to be, which holds while the library and their names stay.
    struct StyleTypeface {
        const void* library = nullptr;
        std::string font, material;
        Font* foundFont = nullptr;
        const TextMaterial* foundMaterial = nullptr;
        bool fontMissing = false, materialMissing = false;
    } styleTypeface;
};
