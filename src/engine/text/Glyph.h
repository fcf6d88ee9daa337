#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/render/flat/Atlas.h"

class FontFace;

// One letter shape of a face. It is drawn from a distance field, made at first use, that serves every size and every
// width of outline.
class Glyph {
public:
    // How far the field reaches to either side of the letter's edge, in em. No outline can be wider.
    static constexpr float Reach = 0.2f;

    Glyph(FontFace& face, Atlas& atlas, unsigned id, const Rect& ink);

    // The box around the letter, in em from the pen. Empty for a blank.
    const Rect& Ink() const { return _ink; }
    // The part of the field that holds the ink box; the field goes on for Reach all around it.
    const AtlasRegion& Field() { return _field ? *_field : MakeField(); }

private:
    const AtlasRegion& MakeField();

    FontFace& _face;
    Atlas& _atlas;
    unsigned _id;
    Rect _ink;
    std::optional<AtlasRegion> _field;
};
