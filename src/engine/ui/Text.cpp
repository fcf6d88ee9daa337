/*
 * Draws and measures a styled text in two cached stages: the text is shaped, then the shaped text
 * is laid out in the rectangle's box. Both are worked out when first asked for, so a change merely
 * marks what is out of date. Changes that only move glyphs keep the shaping. The preferred sizes
 * are cached as well, and layout is asked to run again only if a size that was handed out has
 * changed.
 */
#include "engine/ui/Text.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/text/MissingTextKeys.h"
#include "engine/text/ShapedText.h"

namespace {

// Writes go through ChangeStyle and not straight to the member, so that a property set by name
// takes the same way as the setters.
template <class V>
void StyleProperty(TypeBuilder<Text>& type, std::string_view name, V TextStyle::* member) {
    type.Property(
        name, [member](const Text& text) { return text.Style().*member; },
        [member](Text& text, V value) { text.ChangeStyle(member, std::move(value)); });
}

}  // namespace

DESCRIBE(Text) {
    type.Base<Graphic>().Property("text", &Text::GetText, &Text::SetText);
    StyleProperty(type, "font", &TextStyle::font);
    StyleProperty(type, "material", &TextStyle::material);
    StyleProperty(type, "size", &TextStyle::size);
    StyleProperty(type, "autoSize", &TextStyle::autoSize);
    StyleProperty(type, "minSize", &TextStyle::minSize);
    StyleProperty(type, "wrap", &TextStyle::wrap);
    StyleProperty(type, "align", &TextStyle::align);
    StyleProperty(type, "verticalAlign", &TextStyle::verticalAlign);
    StyleProperty(type, "lineSpacing", &TextStyle::lineSpacing);
    StyleProperty(type, "letterSpacing", &TextStyle::letterSpacing);
    StyleProperty(type, "richText", &TextStyle::richText);
    StyleProperty(type, "sprites", &TextStyle::sprites);
}

Text::Text() = default;
Text::~Text() = default;

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text = text;
    ContentChanged();
}

void Text::SetStyle(TextStyle style) {
    if (style == _style) return;
    // Compared before the old style is overwritten. Members missing here, such as wrap and align,
    // affect only the layout.
    const bool reshape = style.font != _style.font || style.material != _style.material || style.size != _style.size ||
                         style.letterSpacing != _style.letterSpacing || style.richText != _style.richText ||
                         style.sprites != _style.sprites;
    _style = std::move(style);
    ContentChanged(reshape);
}

// Tells members apart by address, so the pointer must lead into this object's own style. These are
// the six that SetStyle does not reshape for; the two lists have to agree.
bool Text::PlacesOnly(const void* part) const {
    return part == &_style.autoSize || part == &_style.minSize || part == &_style.wrap || part == &_style.align ||
           part == &_style.verticalAlign || part == &_style.lineSpacing;
}

void Text::SetFontSize(float size) { ChangeStyle(&TextStyle::size, size); }
void Text::SetFontMaterial(std::string_view material) { ChangeStyle(&TextStyle::material, material); }
void Text::SetAlign(TextAlign align) { ChangeStyle(&TextStyle::align, align); }
void Text::SetRichText(bool richText) { ChangeStyle(&TextStyle::richText, richText); }

const TextLayout& Text::Layout() {
    const Rect box = GetRectTransform().GetRect();
    if (_layoutIsCurrent && box == _layoutBox) return _layout;

    // Set before the hooks below run: if one of them invalidates the text, the mark stays and the
    // next call lays it out again.
    _layoutIsCurrent = true;
    _layoutBox = box;
    ++_layoutsMade;
    _layout.Lay(Shaped(), _style, box);
    Reshape(_layout);
    OnLaidOut(_layout);
    return _layout;
}

void Text::Invalidate() {
    _layoutIsCurrent = false;
    Repaint();
}

void Text::Paint(Painter& painter) { Layout().Paint(painter, GetColor()); }

bool Text::LooksAsNoted() {
    // Brings the layout up to date first, so that a changed box raises the count before it is
    // compared.
    Layout();
    return _layoutsMade == _notedLayout;
}

float Text::PreferredWidth() {
    if (!_preferredWidth) _preferredWidth = TextLayout::Measure(Shaped(), _style).x;
    return *_preferredWidth;
}

float Text::PreferredHeight(float width) {
    // Remembers one width only, as x, with its height as y: asking for 200, 300 and 200 again
    // measures three times.
    if (!_preferredHeight || _preferredHeight->x != width)
        _preferredHeight = Vector2(width, TextLayout::Measure(Shaped(), _style, width).y);
    return _preferredHeight->y;
}

std::string Text::ReadableText() { return Layout().PlainText(); }

void Text::CollectFaults(std::vector<std::string>& faults) {
    const TextLayout& layout = Layout();
    faults.insert(faults.end(), layout.Faults().begin(), layout.Faults().end());
    if (layout.Overflows()) faults.push_back("text outside its box: '" + layout.PlainText() + "'");
    for (const std::string& key : Engine::Get<MissingTextKeys>().ShownIn(layout.PlainText()))
        faults.push_back("missing text key '" + key + "'");
}

const ShapedText& Text::Shaped() {
    if (!_shaped) _shaped = std::make_unique<ShapedText>();
    if (!_shapedIsCurrent) _shaped->Shape(_text, _style);
    _shapedIsCurrent = true;
    return *_shaped;
}

void Text::ContentChanged(bool reshape) {
    if (reshape) _shapedIsCurrent = false;
    Invalidate();
    // A layout can only have relied on a size that it asked for, and comes out as it was while those stay the same.
    const std::optional<float> width = std::exchange(_preferredWidth, std::nullopt);
    // Both caches are emptied even if the text is disabled, so that later questions are measured
    // afresh.
    const std::optional<Vector2> height = std::exchange(_preferredHeight, std::nullopt);
    if (!width && !height) return;
    if (!IsActiveAndEnabled()) return;
    // Asks again just for what had been asked before, which also refills the cache. If a width of
    // 120 was given out and the new text is 120 wide too, the layout around it is left alone.
    const bool widthKept = !width || PreferredWidth() == *width;
    const bool heightKept = !height || PreferredHeight(height->x) == height->y;
    if (!widthKept || !heightKept) SetLayoutDirty();
}
