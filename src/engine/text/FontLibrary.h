#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/flat/Atlas.h"

class FontFace;

// What letters are dressed in. Lengths are in em; the outline and the drop together stay below Glyph::Reach.
struct TextMaterial {
    REFLECTED_RECORD(TextMaterial);

    float outline = 0;
    Color outlineColor = Color::Black();
    // How far the outline hangs below the letter, which reads as a shadow.
    float drop = 0;
    // Multiplied with the colour of the text.
    Color top, bottom;
};

// A typeface under the name that content knows it by.
struct Font {
    REFLECTED_RECORD(Font);

    // As fontconfig knows the installed file.
    std::string family, style;
    // The fonts to ask, in order, for characters that this one lacks.
    std::vector<std::string> fallbacks;
    // None until it is first used, and after that if it is not installed.
    std::shared_ptr<FontFace> face;
    bool searchedFor = false;
};

// The fonts, text materials and numbered sprites of content/fonts.json. One per engine: Engine::Get<FontLibrary>().
class FontLibrary {
    REFLECTED_RECORD(FontLibrary);

    FontLibrary();
    ~FontLibrary();

    // An empty name finds the default. None for a name that is unknown or a font that is not installed.
    Font* FindFont(std::string_view name);
    const TextMaterial* FindMaterial(std::string_view name) const;
    const std::vector<Sprite>& DefaultSprites() const { return _sprites; }

    // None if it is not installed.
    FontFace* EmojiFace();
    // The first face that has the character: the font's own, its fallbacks', the last resort. None if all lack it.
    FontFace* FaceFor(const Font& font, char32_t character);

private:
    class Locator;

    std::string _defaultFont, _emojiFont, _lastResortFont, _defaultMaterial;
    std::map<std::string, Font, std::less<>> _fonts;
    std::map<std::string, TextMaterial, std::less<>> _materials;
    std::vector<Sprite> _sprites;

    Atlas _atlas{TextureFormat::Red8};
    std::unique_ptr<Locator> _locator;
};
