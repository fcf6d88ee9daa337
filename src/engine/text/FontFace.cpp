/*
 * Shapes text with HarfBuzz and loads glyphs with FreeType from the same font file, scaling font
 * units to em. Shape first tries to build a run from single letters and pairs it has already
 * learnt, then looks among the kept runs, and only then shapes anew. What is learnt about letters
 * and pairs stays for the life of the face, while kept runs are dropped together when their store
 * is full. The calls share one HarfBuzz buffer, one FreeType glyph slot and these stores, so even
 * a lookup may change state.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <span>
#include <stdexcept>

namespace {

// Turns the curves of an outline into straight segments.
struct Flattener {
    static constexpr int StepsPerCurve = 6;

    float scale;
    Vector2 pen;
    std::vector<FontFace::Segment> segments;

    static Flattener& Of(void* user) { return *static_cast<Flattener*>(user); }
    Vector2 Point(const FT_Vector* point) const { return Vector2(point->x, point->y) * scale; }

    // The pen moves to the end of each segment, so that the next one starts exactly where this one
    // stopped.
    void LineTo(Vector2 to) { segments.emplace_back(std::exchange(pen, to), to); }
    void CurveTo(Vector2 first, Vector2 second, Vector2 to) {
        // Copied because LineTo moves the pen, while the formula needs the curve's start at every
        // step.
        const Vector2 from = pen;
        for (int step = 1; step < StepsPerCurve; ++step) {
            const float t = static_cast<float>(step) / StepsPerCurve, u = 1 - t;
            LineTo(u * u * u * from + 3 * u * u * t * first + 3 * u * t * t * second + t * t * t * to);
        }
        // The last step goes to the given end itself, not a computed one, so that rounding opens
        // no gap in the contour.
        LineTo(to);
    }
};

// FreeType calls these for each piece of an outline, passing the Flattener as `user`; returning 0
// lets it go on, and any other value would stop it.
constexpr FT_Outline_Funcs FlatteningSteps{
    .move_to =
        [](const FT_Vector* to, void* user) {
            Flattener& path = Flattener::Of(user);
            path.pen = path.Point(to);
            return 0;
        },
    .line_to =
        [](const FT_Vector* to, void* user) {
            Flattener& path = Flattener::Of(user);
            path.LineTo(path.Point(to));
            return 0;
        },
    .conic_to =
        [](const FT_Vector* control, const FT_Vector* to, void* user) {
            Flattener& path = Flattener::Of(user);
            const Vector2 middle = path.Point(control), end = path.Point(to);
            // A quadratic curve is exactly a cubic one whose control points lie two thirds of the
            // way from each end to the single control point, hence the weight of a third for the
            // ends.
            path.CurveTo(glm::mix(middle, path.pen, 1 / 3.0f), glm::mix(middle, end, 1 / 3.0f), end);
            return 0;
        },
    .cubic_to =
        [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
            Flattener& path = Flattener::Of(user);
            path.CurveTo(path.Point(first), path.Point(second), path.Point(to));
            return 0;
        },
};

}  // namespace

struct FontFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    hb_buffer_t* buffer = hb_buffer_create();

    ~Handles() {
        hb_buffer_destroy(buffer);
        hb_font_destroy(font);
        // Closing the library also frees the face opened from it.
        FT_Done_FreeType(library);
    }
};

FontFace::FontFace(const std::string& path, int index, Atlas& atlas)
    : _handles(std::make_unique<Handles>()), _atlas(atlas) {
    if (FT_Init_FreeType(&_handles->library) != 0 ||
        FT_New_Face(_handles->library, path.c_str(), index, &_handles->face) != 0)
        throw std::runtime_error("Cannot read the font " + path);
    // A face with bitmaps in fixed sizes needs one selected before ColorBitmap can load a glyph.
    if (FT_HAS_FIXED_SIZES(_handles->face)) FT_Select_Size(_handles->face, 0);

    hb_blob_t* file = hb_blob_create_from_file(path.c_str());
    hb_face_t* face = hb_face_create(file, index);
    _handles->font = hb_font_create(face);
    // With 1000 units to the em, an advance of 500 becomes 0.5. This must be set before InkOf is
    // called below.
    _emPerUnit = 1.0f / hb_face_get_upem(face);
    // The font holds its own reference to the face, and the face to the file, so ours can go.
    hb_face_destroy(face);
    hb_blob_destroy(file);

    _capHeight = InkOf(FT_Get_Char_Index(_handles->face, 'H')).Max().y;
}

FontFace::~FontFace() = default;

bool FontFace::Has(char32_t character) const {
    if (character >= _hasAscii.size()) return FT_Get_Char_Index(_handles->face, character) != 0;
    std::uint8_t& known = _hasAscii[character];
    // Glyph 0 stands for a missing character. A no is stored as 2, since 0 means not yet asked.
    if (known == 0) known = FT_Get_Char_Index(_handles->face, character) != 0 ? 1 : 2;
    return known == 1;
}

std::span<const ShapedGlyph> FontFace::Shape(std::u32string_view text, bool* composed) {
    constexpr std::size_t MostRunsKept = 1024;
    const bool fromLetters = ComposeOfLetters(text, _composed);
    if (composed) *composed = fromLetters;
    if (fromLetters) return _composed;
    if (const auto known = _shapedRuns.find(text); known != _shapedRuns.end()) return known->second;
    std::vector<ShapedGlyph> glyphs;
    ShapeAnew(text, glyphs);
    // Clearing ends every span returned from this store earlier, which is why a result holds only
    // until the next call.
    if (_shapedRuns.size() >= MostRunsKept) _shapedRuns.clear();
    return _shapedRuns.try_emplace(std::u32string(text), std::move(glyphs)).first->second;
}

std::vector<ShapedGlyph> FontFace::ShapeAlone(std::u32string_view text) {
    std::vector<ShapedGlyph> glyphs;
    ShapeAnew(text, glyphs);
    return glyphs;
}

namespace {
bool SameGlyph(const ShapedGlyph& a, const ShapedGlyph& b) {
    return a.id == b.id && a.cluster == b.cluster && a.advance == b.advance && a.offset == b.offset;
}
}  // namespace

const ShapedGlyph* FontFace::LetterAlone(char32_t character) {
    // The character must lie between FirstPlain and LastPlain, as nothing here checks it: 'A' (65)
    // uses place 33.
    Letter& letter = _letters[character - FirstPlain];
    if (letter.alone == 0) {
        std::vector<ShapedGlyph> glyphs;
        ShapeAnew(std::u32string_view(&character, 1), glyphs);
        const bool single = glyphs.size() == 1 && glyphs[0].cluster == 0;
        letter.alone = single ? 1 : 2;
        if (single) letter.glyph = glyphs[0];
    }
    return letter.alone == 1 ? &letter.glyph : nullptr;
}

// Both letters must already have passed LetterAlone, whose results are dereferenced here. The pair
// is shaped once and compared with its letters shaped singly.
const ShapedGlyph* FontFace::LeftOfPair(char32_t left, char32_t right) {
    // One row of 95 places for each left letter: 'A' before 'V' is 33 * 95 + 54 = 3189.
    const std::size_t index = (left - FirstPlain) * PlainCount + (right - FirstPlain);
    std::uint8_t& pair = _pairs[index];
    if (pair == Unknown) {
        const char32_t both[] = {left, right};
        std::vector<ShapedGlyph> glyphs;
        ShapeAnew(std::u32string_view(both, 2), glyphs);
        const ShapedGlyph& first = *LetterAlone(left);
        ShapedGlyph second = *LetterAlone(right);
        // Shaped alone the letter has cluster 0, but in the pair it is the second character;
        // without this no pair would match.
        second.cluster = 1;
        // Kerning moves the left letter's pen only; anything else that the pair does is left to the font.
        if (glyphs.size() != 2 || !SameGlyph(glyphs[1], second) || glyphs[0].id != first.id || glyphs[0].cluster != 0)
            pair = Joined;
        else if (SameGlyph(glyphs[0], first))
            pair = Apart;
        else {
            pair = Kerned;
            // Kept by pair, since the same left letter may have another advance before each
            // neighbour. The map never erases, so pointers to its glyphs stay valid.
            _kernedLefts.emplace(index, glyphs[0]);
        }
    }
    if (pair == Joined) return nullptr;
    return pair == Apart ? LetterAlone(left) : &_kernedLefts.at(index);
}

const ShapedGlyph* FontFace::ComposedLetter(char32_t letter, char32_t next) {
    const auto standsAlone = [&](char32_t character) {
        return character >= FirstPlain && character <= LastPlain && LetterAlone(character);
    };
    if (!standsAlone(letter)) return nullptr;
    // 0 marks the end of the run. A real zero character in the text still fails the run, when its
    // own turn comes as `letter`.
    if (next == 0) return LetterAlone(letter);
    return standsAlone(next) ? LeftOfPair(letter, next) : nullptr;
}

bool FontFace::ComposeOfLetters(std::u32string_view text, std::vector<ShapedGlyph>& glyphs) {
    if (text.empty()) return false;
    glyphs.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In "AVA" the first A comes from the pair AV, the V from VA, and the last A stands alone.
        const ShapedGlyph* glyph = ComposedLetter(text[i], i + 1 < text.size() ? text[i + 1] : 0);
        if (!glyph) return false;
        glyphs.push_back(*glyph);
        // The stored glyph has cluster 0, so it gets its place in this run.
        glyphs.back().cluster = static_cast<unsigned>(i);
    }
    return true;
}

void FontFace::ShapeAnew(std::u32string_view text, std::vector<ShapedGlyph>& glyphs) {
    // Letters stay apart, so that each can be spaced and bent by itself.
    constexpr hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};

    hb_buffer_t* buffer = _handles->buffer;
    hb_buffer_clear_contents(buffer);
    const int length = static_cast<int>(text.size());
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), length, 0, length);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    // A fixed language keeps the process's locale from affecting the shaping; the guess below then
    // fills in only the script.
    hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(_handles->font, buffer, &noLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    glyphs.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds the glyph's id, no longer a character. The cluster is
        // an index into `text`, as the buffer was filled from UTF-32.
        glyphs[i] = {infos[i].codepoint, infos[i].cluster, positions[i].x_advance * _emPerUnit,
                     Vector2(positions[i].x_offset, positions[i].y_offset) * _emPerUnit};
    }
}

Glyph& FontFace::GetGlyph(unsigned id) {
    if (const auto known = _glyphs.find(id); known != _glyphs.end()) return known->second;
    return _glyphs.try_emplace(id, *this, _atlas, id, InkOf(id)).first->second;
}

std::vector<FontFace::Segment> FontFace::Outline(unsigned id) {
    // NO_SCALE loads the points in font units, which is what this scale expects. A glyph that
    // fails to load gives no segments, like a blank one.
    Flattener path{_emPerUnit};
    if (FT_Load_Glyph(_handles->face, id, FT_LOAD_NO_SCALE) == 0)
        FT_Outline_Decompose(&_handles->face->glyph->outline, &FlatteningSteps, &path);
    return std::move(path.segments);
}

Picture FontFace::ColorBitmap(unsigned id) {
    // This refers to the face's one glyph slot, which the load in the next line fills before the
    // pixel mode is read. Any later load overwrites it, so the pixels are copied out.
    const FT_Bitmap& bitmap = _handles->face->glyph->bitmap;
    if (FT_Load_Glyph(_handles->face, id, FT_LOAD_COLOR) != 0 || bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
        throw std::runtime_error("The font has no colour bitmap for this glyph");

    const int width = bitmap.width, height = bitmap.rows, side = std::max(width, height);
    Picture picture{side, side, std::vector<std::uint8_t>(std::size_t{4} * side * side)};
    for (int y = 0; y < height; ++y) {
        // Centres the glyph, leaving the zeroed border transparent: at 136 by 128 the side is 136,
        // so the first row is written 4 rows down.
        std::uint8_t* row = &picture.pixels[4 * ((y + (side - height) / 2) * side + (side - width) / 2)];
        // Source rows are `pitch` bytes apart, which may be more than 4 * width.
        std::copy_n(bitmap.buffer + y * bitmap.pitch, 4 * width, row);
        // Swaps blue and red, turning BGRA into RGBA.
        for (int x = 0; x < width; ++x) std::swap(row[4 * x], row[4 * x + 2]);
    }
    return picture;
}

Rect FontFace::InkOf(unsigned id) const {
    hb_glyph_extents_t ink{};
    hb_font_get_glyph_extents(_handles->font, id, &ink);
    // HarfBuzz measures height downwards from the top bearing, so it is negative: a bearing of 700
    // and a height of -700 span 0 to 700. Without extents the rectangle is empty, at the origin.
    return Rect::FromCorners(Vector2(ink.x_bearing, ink.y_bearing + ink.height) * _emPerUnit,
                             Vector2(ink.x_bearing + ink.width, ink.y_bearing) * _emPerUnit);
}
