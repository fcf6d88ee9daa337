#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/rx/Event.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Graphic.h"

// A label: rich text fitted into its rectangle, on the screen or on a canvas in
// the world. It is laid out again only when the text, the style or the
// rectangle has changed.
class Text : public Graphic {
    REFLECTED(Text);

    Text();
    ~Text() override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);

    const TextStyle& Style() const { return _style; }
    void SetStyle(TextStyle style);
    float FontSize() const { return _style.size; }
    void SetFontSize(float size);
    // A name from content/fonts.json.
    const std::string& FontMaterial() const { return _style.material; }
    void SetFontMaterial(std::string_view material);
    void SetAlign(TextAlign align);
    void SetRichText(bool richText);
    // Any other part of the style: ChangeStyle(&TextStyle::wrap, false).
    template <class Part, class Value>
    void ChangeStyle(Part TextStyle::* part, Value value) {
        if (_style.*part == value) return;
        _style.*part = std::move(value);
        ContentChanged(!PlacesOnly(&(_style.*part)));
    }

    // Up to date whenever it is asked for.
    const TextLayout& Layout();
    // Raised with every fresh layout, whose glyphs listeners may move. Invalidate
    // asks for another.
    Event<TextLayout&> OnLaidOut;
    void Invalidate();

    void Paint(Painter& painter) override;
    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    std::string ReadableText() override;
    void CollectFaults(std::vector<std::string>& faults) override;
    bool ReportsChanges() const override { return true; }

protected:
    // A derived text's chance to move the glyphs of a fresh layout.
    virtual void Reshape(TextLayout& /*layout*/) {}

    bool LooksAsNoted() override;
    void NoteLooks() override { _notedLayout = _layoutsMade; }

private:
    // Whether that part of the style only says where the shaped text goes.
    bool PlacesOnly(const void* part) const;
    void ContentChanged(bool reshape = true);
    // Measuring and laying out share one shaping of the text, until it or its style changes. A text that changes is
    // shaped again in the room of the last.
    const ShapedText& Shaped();

    std::string _text;
    TextStyle _style;

    std::unique_ptr<ShapedText> _shaped;
    bool _shapedIsCurrent = false;
    TextLayout _layout;
    bool _layoutIsCurrent = false;
    Rect _layoutBox;
    // Counts fresh layouts, so that painting can tell the glyphs it drew from new ones.
    unsigned _layoutsMade = 0;
    unsigned _notedLayout = 0;
    std::optional<float> _preferredWidth;
    // The width that was asked about, and the height for it.
    std::optional<Vector2> _preferredHeight;
};
