/*
 * Loads the font library's settings from fonts.json and turns font names into opened typefaces.
 * Reading the settings opens no font file: FindFont does that when a name is first asked for,
 * through the Locator, which searches with fontconfig. EmojiFace and FaceFor go through FindFont
 * too, so they share its single attempt per font.
 */
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/reflection/JsonMapping.h"
#include "engine/text/FontFace.h"

DESCRIBE(TextMaterial) {
    type.Field("outline", &TextMaterial::outline)
        .Field("outlineColor", &TextMaterial::outlineColor)
        .Field("drop", &TextMaterial::drop)
        .Field("top", &TextMaterial::top)
        .Field("bottom", &TextMaterial::bottom);
}

// The face and the searchedFor mark are not listed, because FindFont fills them at run time.
DESCRIBE(Font) {
    type.Field("family", &Font::family).Field("style", &Font::style).Field("fallbacks", &Font::fallbacks);
}

DESCRIBE(FontLibrary) {
    type.Field("defaultFont", &FontLibrary::_defaultFont)
        .Field("emojiFont", &FontLibrary::_emojiFont)
        .Field("lastResortFont", &FontLibrary::_lastResortFont)
        .Field("fonts", &FontLibrary::_fonts)
        .Field("defaultMaterial", &FontLibrary::_defaultMaterial)
        .Field("materials", &FontLibrary::_materials)
        .Field("sprites", &FontLibrary::_sprites);
}

// Finds installed font files. It takes exact matches only: a look-alike would change every layout unnoticed.
class FontLibrary::Locator {
public:
    std::shared_ptr<FontFace> Open(const Font& font, Atlas& atlas) const {
        const Owned<FcPattern> pattern(FcPatternCreate(), FcPatternDestroy);
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(font.family.c_str()));
        FcPatternAddString(pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(font.style.c_str()));
        const Owned<FcObjectSet> wanted(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr), FcObjectSetDestroy);
        // FcFontList returns fonts that carry the requested values, whereas FcFontMatch would
        // offer the nearest substitute.
        const Owned<FcFontSet> matches(FcFontList(_config.get(), pattern.get(), wanted.get()), FcFontSetDestroy);

        // The string belongs to the pattern inside matches, so the face must be made from it
        // before matches is destroyed.
        FcChar8* path = nullptr;
        if (!matches || matches->nfont == 0 ||
            FcPatternGetString(matches->fonts[0], FC_FILE, 0, &path) != FcResultMatch)
            throw std::runtime_error(font.family + " " + font.style + " is not installed");
        // One file can hold several faces. The index stays 0 if fontconfig gives none.
        int index = 0;
        FcPatternGetInteger(matches->fonts[0], FC_INDEX, 0, &index);
        return std::make_shared<FontFace>(reinterpret_cast<const char*>(path), index, atlas);
    }

private:
    template <class T>
    using Owned = std::unique_ptr<T, void (*)(T*)>;

    Owned<FcConfig> _config{FcInitLoadConfigAndFonts(), FcConfigDestroy};
};

FontLibrary::FontLibrary() : _locator(std::make_unique<Locator>()) {
    Guarded("Fonts", [this] { FromJsonContent("fonts.json", *this); });
}

// Defined here because destroying the unique_ptr needs the complete Locator.
FontLibrary::~FontLibrary() = default;

Font* FontLibrary::FindFont(std::string_view name) {
    // Both names are checked for being empty before the recursion, since an empty one would lead
    // back to this branch without end.
    if (name.empty() && !_defaultFont.empty()) {
        Font* preferred = FindFont(_defaultFont);
        return preferred || _lastResortFont.empty() ? preferred : FindFont(_lastResortFont);
    }
    const auto entry = _fonts.find(name);
    if (entry == _fonts.end()) return nullptr;

    Font& font = entry->second;
    // The mark is set before opening, so a font that fails is not searched for again at each call.
    if (!std::exchange(font.searchedFor, true)) Guarded("Fonts", [&] { font.face = _locator->Open(font, _atlas); });
    return font.face ? &font : nullptr;
}

const TextMaterial* FontLibrary::FindMaterial(std::string_view name) const {
    const auto entry = _materials.find(name.empty() ? std::string_view(_defaultMaterial) : name);
    return entry == _materials.end() ? nullptr : &entry->second;
}

FontFace* FontLibrary::EmojiFace() {
    const Font* font = FindFont(_emojiFont);
    return font ? font->face.get() : nullptr;
}

// The given font must already have its face, as those from FindFont do. Fallbacks are asked one
// level deep: their own fallbacks are not followed.
FontFace* FontLibrary::FaceFor(const Font& font, char32_t character) {
    const auto faceWithIt = [character](const Font* candidate) {
        return candidate && candidate->face->Has(character) ? candidate->face.get() : nullptr;
    };
    if (FontFace* face = faceWithIt(&font)) return face;
    for (const std::string& fallback : font.fallbacks)
        if (FontFace* face = faceWithIt(FindFont(fallback))) return face;
    return faceWithIt(FindFont(_lastResortFont));
}
