/*
 * Paints a sprite, or a gradient shape while no sprite was set, in full or filled in part. Paint
 * picks PaintSprite or PaintShape, and both hand a partial radial fill to PaintRadial; the other
 * fills shrink the painted rectangle through FilledPart and PartOf. The setters call Repaint
 * themselves. Fields written through the description go straight into the members, and such a
 * change shows up when LooksAsNoted compares them with the looks that NoteLooks kept.
 */
#include "engine/ui/Image.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/Painter.h"
#include "engine/ui/Tones.h"

namespace {

// A multiple of eight, so that the corners of a sprite fall between two slices.
constexpr int RadialSlices = 48;

// The largest centred rectangle of that aspect, width over height. In 200 by 100, an aspect of 1
// gives 100 by 100, and an aspect of 4 is held by the width and gives 200 by 50.
Rect FitInside(const Rect& rect, float aspect) {
    const float height = std::min(rect.height, rect.width / aspect);
    const Vector2 half = Vector2(height * aspect, height) / 2.0f;
    return Rect::FromCorners(rect.Center() - half, rect.Center() + half);
}

// The fractions count from the minimum corner: from 0.25 to 0.75 across a width of 200 is the
// stretch from 50 to 150.
Rect PartOf(const Rect& rect, const Rect& fractions) {
    return Rect::FromCorners(rect.Min() + rect.Size() * fractions.Min(), rect.Min() + rect.Size() * fractions.Max());
}

// A plain rectangle has one colour and no extras, so PaintShape can draw it without DrawShape.
// With top equal to bottom, the direction of the gradient makes no difference.
bool IsPlain(const Shape& shape) {
    return shape.radius <= 0 && shape.outline <= 0 && shape.softness <= 0 && shape.lip <= 0 && shape.highlight <= 0 &&
           shape.shadowColor.a <= 0 && shape.top == shape.bottom;
}

}  // namespace

DESCRIBE(Image) {
    // Offers a member of the nested shape as a property of the image itself. The write does not go
    // through GetShape, so it calls no Repaint.
    const auto shape = [&type]<class V>(std::string_view name, V Shape::* member) {
        type.Property(
            name, [member](const Image& image) { return image._shape.*member; },
            [member](Image& image, V value) { image._shape.*member = value; });
    };
    type.Base<Graphic>()
        .Field("sprite", &Image::_sprite)
        .Field("mode", &Image::_mode)
        .Field("preserveAspect", &Image::_preserveAspect)
        .Field("border", &Image::_border)
        .Field("tileSize", &Image::_tileSize)
        .Field("uvRect", &Image::_uv)
        .Property("tone", &Image::Tone, &Image::SetTone)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Field("fillMethod", &Image::_fillMethod)
        .Field("fillReversed", &Image::_fillReversed)
        .Field("additive", &Image::_additive);
    shape("radius", &Shape::radius);
    shape("top", &Shape::top);
    shape("bottom", &Shape::bottom);
    shape("horizontal", &Shape::horizontal);
    shape("outline", &Shape::outline);
    shape("outlineColor", &Shape::outlineColor);
    shape("lip", &Shape::lip);
    shape("highlight", &Shape::highlight);
    shape("softness", &Shape::softness);
    shape("shadowColor", &Shape::shadowColor);
    shape("shadowOffset", &Shape::shadowOffset);
    shape("shadowBlur", &Shape::shadowBlur);
}

void Image::SetSprite(Sprite sprite) {
    if (_sprite == sprite) return;
    // Even an empty sprite fills the optional, so from here on the image counts as having a sprite
    // and no longer paints its shape.
    _sprite = std::move(sprite);
    Repaint();
    // The preferred width and height come from the sprite, so a layout around it may have to move.
    SetLayoutDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (std::exchange(_preserveAspect, preserve) != preserve) Repaint();
}

void Image::SetUvRect(Rect uv) {
    if (std::exchange(_uv, uv) != uv) Repaint();
}

void Image::SetFillAmount(float amount) {
    // Clamps to 0 to 1. The comparison is false for NaN, which therefore becomes 0 too.
    amount = amount > 0 ? std::min(amount, 1.0f) : 0;
    if (std::exchange(_fillAmount, amount) != amount) Repaint();
}

void Image::SetFillMethod(FillMethod method) {
    if (std::exchange(_fillMethod, method) != method) Repaint();
}

void Image::SetTone(const std::string& name) {
    if (!name.empty()) {
        // Looked up before anything is written, so an unknown name that throws leaves the image as
        // it was. An empty name skips this: it clears the tone and keeps the colours.
        const Gradient& gradient = Tones::Get(name);
        _shape.top = gradient.top;
        _shape.bottom = gradient.bottom;
    }
    _tone = name;
    Repaint();
}

float Image::PreferredHeight(float width) {
    if (!_sprite || !*_sprite) return 0;
    // With the aspect preserved, the height follows the width: 100 wide at an aspect of 2 gives
    // 50. Otherwise it is the sprite's own height, whatever the width.
    return _mode == ImageMode::Simple && _preserveAspect ? width / _sprite->Aspect() : _sprite->Size().y;
}

void Image::CollectFaults(std::vector<std::string>& faults) {
    if (_sprite && _sprite->IsMissing()) faults.push_back("missing sprite '" + _sprite->Name() + "'");
}

void Image::Paint(Painter& painter) {
    const Rect rect = GetRectTransform().GetRect();
    // Returns before the painted size is noted, so PaintedPixels keeps the value of the last paint
    // that drew.
    if (rect.Empty() || _fillAmount <= 0) return;
    _paintedPixels = rect.Size() * painter.PixelsPerUnit();
    painter.SetAdditive(_additive);
    _sprite ? PaintSprite(painter, rect) : PaintShape(painter, rect);
}

// Whatever Paint comes to read belongs in Looks, here and in LooksAsNoted. A field missing from
// one of them could change through the description without the comparison noticing.
Image::Looks Image::CurrentLooks() const {
    return {.sprite = _sprite,
            .mode = _mode,
            .preserveAspect = _preserveAspect,
            .border = _border,
            .tileSize = _tileSize,
            .uv = _uv,
            .shape = _shape,
            .fillAmount = _fillAmount,
            .fillMethod = _fillMethod,
            .fillReversed = _fillReversed,
            .additive = _additive};
}

// Field by field against the noted looks, so that a steady image copies no sprite to find that nothing changed.
bool Image::LooksAsNoted() {
    const Looks& noted = _notedLooks;
    return _sprite == noted.sprite && _mode == noted.mode && _preserveAspect == noted.preserveAspect &&
           _border == noted.border && _tileSize == noted.tileSize && _uv == noted.uv && _shape == noted.shape &&
           _fillAmount == noted.fillAmount && _fillMethod == noted.fillMethod && _fillReversed == noted.fillReversed &&
           _additive == noted.additive;
}

Rect Image::FilledPart() const {
    // Reversed at 0.25, the part starts at 0.75 and reaches to 1, so it grows from the far edge. A
    // radial fill gets here only when full, and then the horizontal case gives the whole
    // rectangle.
    const float start = _fillReversed ? 1 - _fillAmount : 0;
    return _fillMethod == FillMethod::Vertical ? Rect{0, start, 1, _fillAmount} : Rect{start, 0, _fillAmount, 1};
}

void Image::PaintSprite(Painter& painter, Rect rect) const {
    if (_mode == ImageMode::Simple && _preserveAspect) rect = FitInside(rect, _sprite->Aspect());
    if (_fillMethod == FillMethod::Radial && _fillAmount < 1) return PaintRadial(painter, rect);
    const Rect part = PartOf(rect, FilledPart());
    switch (_mode) {
        // The same fractions cut the rectangle and the texture, so a fill uncovers the picture
        // instead of squeezing it: at 0.5, the left half of the texture goes on the left half of
        // the rectangle.
        case ImageMode::Simple: return painter.DrawSprite(*_sprite, part, GetColor(), PartOf(_uv, FilledPart()));
        case ImageMode::Sliced: return painter.DrawSliced(*_sprite, part, _border, GetColor());
        case ImageMode::Tiled:
            // A tile width of zero or less stands for the sprite's own size.
            return painter.DrawTiled(*_sprite, part, _tileSize.x > 0 ? _tileSize : _sprite->Size(), _uv.Min(),
                                     GetColor());
    }
}

void Image::PaintShape(Painter& painter, const Rect& rect) const {
    if (_fillMethod == FillMethod::Radial && _fillAmount < 1) return PaintRadial(painter, rect);
    const Rect part = PartOf(rect, FilledPart());
    if (IsPlain(_shape)) return painter.DrawRect(part, _shape.top * GetColor());

    // A fill shorter than its two round ends would stick out of the track, so the full shape is cut off instead.
    const float ends = std::min({2 * _shape.radius, rect.width, rect.height});
    // With a radius of 10 in a track of 200 by 20, the ends take 20. A fill of 0.05 is 10 wide and
    // is cut out of the full shape; one of 0.5 is 100 wide and is drawn as a shape of its own,
    // with both ends round.
    const bool sliver = _fillAmount < 1 && std::min(part.width, part.height) < ends;
    if (sliver) painter.PushClip(part);
    painter.DrawShape(sliver ? rect : part, _shape, GetColor());
    if (sliver) painter.PopClip();
}

// A fan around the centre: out to the edges for a sprite, a disc for a shape.
void Image::PaintRadial(Painter& painter, const Rect& rect) const {
    // Takes a direction from the centre, from -1 to 1 on both axes, to a point of the rectangle:
    // (0, 1) has uv (0.5, 1), the middle of the top edge. A shape takes its gradient colour from
    // that height.
    const auto corner = [&](Vector2 direction) {
        const Vector2 uv = 0.5f + direction / 2.0f;
        const Color fill = _sprite ? Color::White() : Math::Lerp(_shape.bottom, _shape.top, uv.y);
        return QuadCorner{rect.Min() + rect.Size() * uv, uv, fill * GetColor()};
    };
    const auto rim = [&](int slice) {
        // Clamped to the fill, so that the last slice ends exactly where the fill does. Slice 12
        // of 48 is a quarter turn, direction (1, 0): sine for x and cosine for y start at the top
        // and go clockwise.
        const float turns = std::min(static_cast<float>(slice) / RadialSlices, _fillAmount);
        const float angle = 2 * Math::Pi * (_fillReversed ? -turns : turns);
        const Vector2 direction(std::sin(angle), std::cos(angle));
        // Dividing by the larger component moves a point of the circle out to the square: slice 6,
        // about (0.71, 0.71), becomes the corner (1, 1).
        return corner(_sprite ? direction / std::max(std::abs(direction.x), std::abs(direction.y)) : direction);
    };
    // One quad spans two slices, the centre being its first corner. A fill of 0.3 is 14.4 slices,
    // rounded up to 15, so the last of eight quads starts at slice 14 and its two further rim
    // points meet at 0.3.
    for (int slice = 0; slice < Math::CeilToInt(_fillAmount * RadialSlices); slice += 2) {
        const Quad quad{corner({0, 0}), rim(slice), rim(slice + 1), rim(slice + 2)};
        _sprite ? painter.DrawQuad(*_sprite, quad) : painter.DrawQuad(quad);
    }
}
