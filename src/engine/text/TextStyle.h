#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection/Enum.h"
#include "engine/render/Sprite.h"

enum class TextAlign { Left, Center, Right };
DESCRIBE_ENUM(TextAlign, Left, Center, Right);

enum class TextVerticalAlign { Top, Middle, Bottom };
DESCRIBE_ENUM(TextVerticalAlign, Top, Middle, Bottom);

// How a text is set in its box. Fonts and materials are named in
// content/fonts.json; an empty name is the default.
struct TextStyle {
    std::string font;
    // The outline and the gradient.
    std::string material;
    float size = 40;
    // A text that does not fit shrinks, down to this size.
    bool autoSize = true;
    float minSize = 24;
    bool wrap = true;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    // A factor on the distance between lines, and extra room between letters in
    // em.
    float lineSpacing = 1;
    float letterSpacing = 0;
    // Whether tags are obeyed. Off for anything a player typed.
    bool richText = true;
    // What <sprite=N> shows; the default list of content/fonts.json when empty.
    std::vector<Sprite> sprites;

    bool operator==(const TextStyle&) const = default;
};
