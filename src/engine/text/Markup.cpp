/*
 * Resolves the tags of a text into spans that each carry their complete look. Run cuts the text at
 * its tags, Obey lets each tag change a stack or add a span, and NextSpan copies the tops of the
 * stacks into the new span, which therefore keeps its look when the tags close. Fonts, materials
 * and sprites that cannot be found are noted in the faults while parsing goes on. Spans left by an
 * earlier text are overwritten in order, and the surplus is cut off at the end.
 */
#include "engine/text/Markup.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextStyle.h"

namespace {

// The inside of <name=value key=value ...>. Values may be in double quotes.
class Tag {
public:
    // Splits sprite name="coin" tint=1 into the pairs sprite and nothing, name and coin, tint and
    // 1. Each round takes at least one character, be it a lone space or equals sign, so the loop
    // ends. The pairs are views into the source, which must outlive the tag.
    explicit Tag(std::string_view source) {
        while (!source.empty()) {
            const std::string_view key = TakeUntil(source, "= ");
            std::string_view value;
            if (Skip(source, '=')) value = Skip(source, '"') ? TakeUntil(source, "\"") : TakeUntil(source, " ");
            Skip(source, '"');
            Skip(source, ' ');
            _pairs.emplace_back(key, value);
        }
    }

    std::string_view Name() const { return _pairs.empty() ? "" : _pairs.front().first; }
    // The name is the first pair, so looking it up as an attribute finds the value written right
    // after it.
    std::string_view Value() const { return Attribute(Name()); }
    std::string_view Attribute(std::string_view key) const {
        const auto found = std::ranges::find(_pairs, key, &Pair::first);
        return found == _pairs.end() ? "" : found->second;
    }

private:
    using Pair = std::pair<std::string_view, std::string_view>;

    static std::string_view TakeUntil(std::string_view& source, std::string_view stops) {
        // Without a stop character the search gives npos, and substr then takes the whole rest.
        const std::string_view taken = source.substr(0, source.find_first_of(stops));
        source.remove_prefix(taken.size());
        return taken;
    }
    static bool Skip(std::string_view& source, char character) {
        const bool found = source.starts_with(character);
        source.remove_prefix(found ? 1 : 0);
        return found;
    }

    std::vector<Pair> _pairs;
};

// "12", "12px", "0.5em" or "70%", the last two of `em`.
std::optional<float> ParseLength(std::string_view text, float em) {
    // from_chars does not accept a leading plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Written as a negation so that NaN, which from_chars can read, is refused along with infinity
    // and huge numbers.
    if (error != std::errc() || !(std::abs(number) < 1e5f)) return std::nullopt;

    // In "0.5em" the e has no digits after it, so it is not read as an exponent and the unit is
    // still whole. With an em of 20, "0.5em" gives 10 and "70%" gives 14.
    const std::string_view unit = text.substr(end - text.data());
    if (unit.empty() || unit == "px") return number;
    if (unit == "em") return number * em;
    if (unit == "%") return number * em / 100;
    return std::nullopt;
}

// Each kind of tag has a stack of its own, so tags of different kinds need not nest. The style's own value lies at
// the bottom, outside the stack, so that a text without tags allocates none.
template <class T>
class TagStack {
public:
    explicit TagStack(T bottom) : _bottom(std::move(bottom)) {}

    const T& Top() const { return _opened.empty() ? _bottom : _opened.back(); }
    void Push(T value) { _opened.push_back(std::move(value)); }
    // The result tells Obey whether the tag was valid; an empty value leaves the stack alone.
    bool TryPush(const std::optional<T>& value) {
        if (value) Push(*value);
        return value.has_value();
    }
    // A closing tag with nothing open still counts as obeyed, so it vanishes from the text and the
    // bottom value stays.
    bool Pop() {
        if (!_opened.empty()) _opened.pop_back();
        return true;
    }

private:
    T _bottom;
    std::vector<T> _opened;
};

// Writes into a markup that an earlier text may have left, reusing its spans and their characters' room.
class Parser {
public:
    Parser(const TextStyle& style, Markup& result)
        : _style(style),
          _library(Engine::Get<FontLibrary>()),
          _result(Cleared(result)),
          _typefaces(StyleTypeface()),
          _sizes(style.size),
          _rises(0),
          _colors(std::nullopt) {}

    // Callable on a temporary alone, because the stacks and the span count are not reset for a
    // second run.
    void Run(std::string_view text) && {
        // No font was found for the style, and the default gave none either. The text is kept raw,
        // tags included, and this one fault replaces those gathered so far.
        if (!Look().font) {
            _result.spans.clear();
            _result.plainText = text;
            _result.faults.assign(1, "no font is installed");
            return;
        }

        std::size_t written = 0;
        for (std::size_t open = text.find('<'); _style.richText && open != text.npos; open = text.find('<', open + 1)) {
            const std::size_t close = text.find_first_of("<>", open + 1);
            // A second "<" before any ">" means that the first opens no tag. The search goes on
            // from the second, and the first stays in the pending text.
            if (close == text.npos || text[close] == '<') continue;
            // The text before the tag must be added first, while the stacks still hold the look it
            // was written under.
            AddCharacters(text.substr(written, open - written));
            // A refused tag is written out with the text that follows it, since the pending text
            // then starts at its "<". With a style size of 20, a size tag of 50% gives the text
            // after it a size of 10.
            written = Obey(Tag(text.substr(open + 1, close - open - 1))) ? close + 1 : open;
        }
        AddCharacters(text.substr(written));
        _result.spans.resize(_spanCount);
    }

private:
    // Font and material share one stack, so a font tag that also names a material is undone by a
    // single closing tag. In return, font and material tags must nest with each other.
    struct Typeface {
        Font* font;
        const TextMaterial* material;
    };

    SpanLook Look() const {
        return {_typefaces.Top().font, _typefaces.Top().material, _sizes.Top(), _rises.Top(), _colors.Top()};
    }

    static Markup& Cleared(Markup& markup) {
        markup.plainText.clear();
        markup.faults.clear();
        return markup;
    }

    // Looked up once for as long as the style names the same font and material; what is missing is reported each time.
    Typeface StyleTypeface() {
        Markup::StyleTypeface& known = _result.styleTypeface;
        if (known.library != &_library || known.font != _style.font || known.material != _style.material) {
            // Static, because the cached pointer to it outlives this parser.
            static const TextMaterial bare;
            const TextMaterial* material = _library.FindMaterial("");
            Font* font = _library.FindFont("");
            Font* styleFont = _style.font.empty() ? nullptr : _library.FindFont(_style.font);
            const TextMaterial* styleMaterial =
                _style.material.empty() ? nullptr : _library.FindMaterial(_style.material);
            // A missing name falls back to the library's default, and the flags remember that it
            // was missing, so later parses can report it without a new lookup.
            known = {.library = &_library,
                     .font = _style.font,
                     .material = _style.material,
                     .foundFont = styleFont ? styleFont : font,
                     .foundMaterial = styleMaterial ? styleMaterial
                                      : material    ? material
                                                    : &bare,
                     .fontMissing = !_style.font.empty() && !styleFont,
                     .materialMissing = !_style.material.empty() && !styleMaterial};
        }
        if (known.fontMissing) ReportMissing("font", _style.font);
        if (known.materialMissing) ReportMissing("text material", _style.material);
        return {known.foundFont, known.foundMaterial};
    }

    // What is not named, or not found, stays as it is.
    Typeface Resolve(Typeface typeface, std::string_view font, std::string_view material) {
        if (!font.empty()) Replace(typeface.font, _library.FindFont(font), "font", font);
        if (!material.empty()) Replace(typeface.material, _library.FindMaterial(material), "text material", material);
        return typeface;
    }

    template <class T>
    void Replace(T*& target, T* found, const char* what, std::string_view name) {
        if (found)
            target = found;
        else
            ReportMissing(what, name);
    }

    void ReportMissing(const char* what, std::string_view name) {
        _result.faults.push_back(std::string("missing ") + what + " '" + std::string(name) + "'");
    }

    // True removes the tag from the text, false leaves it standing as written.
    bool Obey(const Tag& tag) {
        const std::string_view name = tag.Name();
        if (name == "lt") {
            AddCharacters("<");
            return true;
        }
        if (name == "color") return OpenColor(tag.Value());
        if (name == "size") return _sizes.TryPush(ParseSize(tag.Value()));
        // The em is the size in force when the tag opens; a size tag inside it does not change the
        // rise. An inner rise replaces the outer one and does not add to it.
        if (name == "voffset") return _rises.TryPush(ParseLength(tag.Value(), _sizes.Top()));
        // An unknown font still pushes the unchanged typeface, so the closing tag has its own
        // entry to remove.
        if (name == "font")
            return _typefaces.TryPush(Resolve(_typefaces.Top(), tag.Value(), tag.Attribute("material")));
        if (name == "material") return _typefaces.TryPush(Resolve(_typefaces.Top(), "", tag.Value()));
        if (name == "/color") return _colors.Pop();
        if (name == "/size") return _sizes.Pop();
        if (name == "/voffset") return _rises.Pop();
        if (name == "/font" || name == "/material") return _typefaces.Pop();
        if (name == "space") return AddGap(tag.Value());
        if (name == "sprite") return AddSprite(tag);
        return false;
    }

    // TryPush would not do here. The stack's values are themselves optional, so a failed parse
    // would be wrapped as a present value and count as success.
    bool OpenColor(std::string_view value) {
        const std::optional<Color> color = Color::Parse(value);
        if (color) _colors.Push(color);
        return color.has_value();
    }

    // Fractions and signed amounts count from the size of the whole text.
    std::optional<float> ParseSize(std::string_view value) const {
        // It uses the style's size and not the top of the stack, so nested tags do not multiply.
        // For a style of 20, "+5" gives 25, "-50%" gives 10 and "-30" stops at 0.
        const std::optional<float> size = ParseLength(value, _style.size);
        if (!size) return std::nullopt;
        const bool relative = value.starts_with('+') || value.starts_with('-');
        return std::max(relative ? _style.size + *size : *size, 0.0f);
    }

    bool AddGap(std::string_view value) {
        const std::optional<float> gap = ParseLength(value, _sizes.Top());
        // The gap may be negative, which moves what follows back.
        if (gap) NextSpan(TextSpan::Kind::Gap).gap = *gap;
        return gap.has_value();
    }

    bool AddSprite(const Tag& tag) {
        // A value directly after the tag's name is a number into the sprite list; otherwise the
        // name attribute says which sprite is meant.
        const bool numbered = !tag.Value().empty();
        const std::string_view name = numbered ? tag.Value() : tag.Attribute("name");
        const Sprite sprite = numbered ? NumberedSprite(name) : Sprite(name);
        // A missing sprite is reported and its tag still swallowed, so the player does not see the
        // raw tag.
        if (!sprite || sprite.IsMissing()) {
            ReportMissing("sprite", sprite ? std::string_view(sprite.Name()) : name);
            return true;
        }
        TextSpan& span = NextSpan(TextSpan::Kind::Sprite);
        span.sprite = sprite;
        span.tinted = tag.Attribute("tint") == "1";
        _result.plainText += "[" + sprite.Name() + "]";
        return true;
    }

    Sprite NumberedSprite(std::string_view number) const {
        const std::vector<Sprite>& sprites = _style.sprites.empty() ? _library.DefaultSprites() : _style.sprites;
        // Starts out of range, and from_chars leaves it so when it reads no number, which gives an
        // empty sprite.
        std::size_t index = sprites.size();
        std::from_chars(number.data(), number.data() + number.size(), index);
        return index < sprites.size() ? sprites[index] : Sprite();
    }

    void AddCharacters(std::string_view text) {
        // Tags that stand next to each other thus leave no empty span between them.
        if (text.empty()) return;
        std::u32string& characters = NextSpan(TextSpan::Kind::Characters).characters;
        for (std::size_t position = 0; position < text.size();) characters += Strings::DecodeNext(text, position);
        _result.plainText += text;
    }

    // The next span of the markup as a new one, but for the room its characters had.
    TextSpan& NextSpan(TextSpan::Kind kind) {
        // Growing the vector can move the spans, so the returned reference is good until the next
        // call. Each field must be reset here, as a reused span still holds the values of an
        // earlier text.
        if (_spanCount == _result.spans.size()) _result.spans.emplace_back();
        TextSpan& span = _result.spans[_spanCount++];
        span.kind = kind;
        span.look = Look();
        span.characters.clear();
        span.sprite = {};
        span.tinted = false;
        span.gap = 0;
        return span;
    }

    const TextStyle& _style;
    FontLibrary& _library;
    // Before the stacks: a typeface of the style that is missing is reported.
    Markup& _result;
    std::size_t _spanCount = 0;
    TagStack<Typeface> _typefaces;
    TagStack<float> _sizes, _rises;
    TagStack<std::optional<Color>> _colors;
};

}  // namespace

Markup Markup::Parse(std::string_view text, const TextStyle& style) {
    Markup markup;
    markup.Reparse(text, style);
    return markup;
}

// The text must not be a view of this markup's own plainText, which is cleared before the text is
// read.
void Markup::Reparse(std::string_view text, const TextStyle& style) { Parser(style, *this).Run(text); }

std::string Markup::Literal(std::string_view text) {
    std::string literal;
    literal.reserve(text.size());
    for (const char character : text) {
        // A ">" needs no replacement, since without a "<" before it no tag is read.
        if (character == '<')
            literal += "<lt>";
        else
            literal += character;
    }
    return literal;
}
