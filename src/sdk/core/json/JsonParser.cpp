/*
 * Turns JSON text into a PropertyTree and back. TextReader moves a single position through the
 * text by recursive descent: ReadTree takes an object or array, ReadValue one member, and nested
 * containers lead back to ReadTree. Each character is looked at through Peek, which throws at the
 * end of the text, so the reading loops need no end check of their own. Write goes the other way
 * and decides for each leaf whether it needs quotes.
 */
#include "sdk/core/json/JsonParser.h"

#include <fmt/format.h>

#include <charconv>

#include "sdk/core/json/JsonUtility.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::JsonParser {
namespace {

// Bounds the recursion of ReadTree. The root has depth 1, so 128 nested containers pass and the
// next one throws.
constexpr int MaxDepth = 128;

// Keeps only a view, so the text must outlive the reader.
class TextReader {
public:
    explicit TextReader(std::string_view text) : _text(text) {}

    PropertyTree::Child ReadDocument() {
        // Has to come first, because PeekSignificant throws when nothing but white space is left.
        if (Strings::IsBlank(_text)) return std::make_shared<PropertyTree>();
        if (!IsOpening(PeekSignificant())) FailAtStrayCharacter();
        return ReadTree(1);
    }

private:
    static bool IsOpening(char symbol) { return symbol == '{' || symbol == '['; }
    static bool IsClosing(char symbol) { return symbol == '}' || symbol == ']'; }

    // Expects the position at the opening bracket and leaves it just behind the closing one.
    PropertyTree::Child ReadTree(int depth) {
        if (depth > MaxDepth) Fail("The document is nested too deeply.");
        const bool isArray = Take() == '[';
        auto tree = std::make_shared<PropertyTree>();
        std::string key;
        std::size_t index = 0;
        while (!IsClosing(PeekSignificant())) {
            if (Peek() == ',') {
                Take();
            } else if (isArray) {
                // Elements are keyed by position. Commas don't advance the index, so [1,,2] gives
                // the keys "0" and "1".
                ReadValue(*tree, std::to_string(index++), depth);
            } else if (Peek() == '"') {
                key = ReadString();
            } else if (Peek() == ':') {
                if (key.empty()) Fail("Read a ':' character, but there is no key before it.");
                Take();
                // The exchange empties the key, so a colon without a new key, as in {"a":{}:2},
                // throws above.
                ReadValue(*tree, std::exchange(key, {}), depth);
            } else {
                FailAtStrayCharacter();
            }
        }
        tree->HasSequentialLayout = Take() == ']';
        return tree;
    }

    void ReadValue(PropertyTree& tree, const std::string& key, int depth) {
        if (IsOpening(PeekSignificant())) {
            tree.AddPropertyTree(key, ReadTree(depth + 1));
        } else if (Peek() == '"') {
            tree.AddProperty(key, ReadString());
            // Moves on to the next comma or closing bracket; another quote or an opening bracket
            // before it throws.
            ReadToDelimiter();
        } else {
            const std::string_view span = ReadToDelimiter();
            // Cuts the token at its first white space, so "12 " becomes "12". Without any, npos
            // takes the whole span.
            const std::string token(span.substr(0, span.find_first_of(Strings::WhiteSpace)));
            const JsonObjectType type = JsonProperty::TypeOfBareText(token);
            if (type == JsonObjectType::String) {
                Log::ErrorFormat(
                    "The value {0} is not a proper unescaped value in JSON. This will throw exceptions in future "
                    "updates",
                    token);
            }
            tree.AddProperty(key, std::make_shared<JsonProperty>(token, type));
        }
    }

    // Stops in front of the delimiter, which ReadTree still has to see.
    std::string_view ReadToDelimiter() {
        const std::size_t start = _position;
        for (; Peek() != ',' && !IsClosing(Peek()); Take()) {
            if (Peek() == '"')
                Fail("Read a '\"' character, but currently parsing unenquoted value, this is not allowed!");
            if (IsOpening(Peek())) FailAtStrayCharacter();
        }
        return _text.substr(start, _position - start);
    }

    // Expects the position at the opening quote. Bytes outside escapes are copied as they are, so
    // UTF-8 passes through and raw line breaks are accepted.
    std::string ReadString() {
        Take();
        std::string text;
        for (char symbol = Take(); symbol != '"'; symbol = Take()) {
            if (symbol == '\\') {
                Strings::AppendUtf8(text, ReadEscape());
            } else {
                text += symbol;
            }
        }
        return text;
    }

    char32_t ReadEscape() {
        // Both lists must keep the same order, as the index found in one picks from the other: 'n'
        // is at 5, and so is the line feed.
        constexpr std::string_view letters = "\"\\/bfnrt";
        constexpr std::u32string_view meanings = U"\"\\/\b\f\n\r\t";
        const char letter = Take();
        if (const std::size_t index = letters.find(letter); index != letters.npos) return meanings[index];
        if (letter != 'u') {
            throw InvalidJsonFormatException(
                fmt::format("The incoming character '{}' ({}) is not a valid escaped character!", letter,
                            static_cast<int>(static_cast<unsigned char>(letter))));
        }

        const char32_t unit = ReadCodeUnit();
        if ((unit & 0xFC00) != 0xD800 || !_text.substr(_position).starts_with("\\u")) return unit;
        const std::size_t afterFirst = std::exchange(_position, _position + 2);
        const char32_t second = ReadCodeUnit();
        // For D83D and DE00 this gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if ((second & 0xFC00) == 0xDC00) return 0x10000 + ((unit & 0x3FF) << 10) + (second & 0x3FF);
        // The second unit was no low surrogate, so the position returns to its backslash and it is
        // read as an escape of its own.
        _position = afterFirst;
        return unit;
    }

    char32_t ReadCodeUnit() {
        // The braces guarantee evaluation from left to right, so the four characters keep their
        // order.
        const std::string written{Take(), Take(), Take(), Take()};
        const std::string_view digits = Strings::Trim(written);
        unsigned unit = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16);
        // from_chars stops quietly at the first character that is no hex digit: "12G4" would pass
        // as 0x12 without the check of end.
        if (error != std::errc() || end != digits.data() + digits.size()) {
            throw InvalidJsonFormatException(
                fmt::format("The incoming unicode sequence '0x{}' can not be parsed to an integer!", written));
        }
        return unit;
    }

    char Peek() const {
        if (_position == _text.size()) Fail("The text ends in the middle of the document.");
        return _text[_position];
    }

    char PeekSignificant() {
        // With only white space left the search gives npos; min turns that into the end of the
        // text, where Peek throws.
        _position = std::min(_text.find_first_not_of(Strings::WhiteSpace, _position), _text.size());
        return Peek();
    }

    char Take() {
        const char symbol = Peek();
        ++_position;
        return symbol;
    }

    [[noreturn]] void FailAtStrayCharacter() const {
        Fail(fmt::format(
            "Read a '{}' character, but because currently not parsing neither key, nor value, this is not allowed.",
            Peek()));
    }

    [[noreturn]] void Fail(std::string_view reason) const {
        // Shows at most 30 characters, beginning up to 10 before the position. The min keeps the
        // subtraction from wrapping near the start.
        const std::string_view excerpt = _text.substr(_position - std::min<std::size_t>(_position, 10), 30);
        throw InvalidJsonFormatException(fmt::format("JSON error at '{}' '{}': {}", _position, excerpt, reason));
    }

    std::string_view _text;
    // Never exceeds the size of the text: Take peeks first, and ReadEscape skips two characters
    // only after finding them.
    std::size_t _position = 0;
};

std::string Quoted(std::string_view text) { return JsonUtility::Enquote(JsonUtility::Escape(text)); }

// A leaf read as a number may since have been given any text.
bool CanStandBare(const JsonProperty& leaf) {
    // The current text is examined again, so a former number that now holds abc is written in
    // quotes.
    return !leaf.EnquoteValue() && JsonProperty::TypeOfBareText(leaf.Value()) != JsonObjectType::String;
}

void Write(const PropertyTree& tree, std::string& json) {
    const bool isArray = tree.HasSequentialLayout;
    json += isArray ? '[' : '{';
    const char* separator = "";
    // Array keys aren't written, so only the order of the elements survives.
    for (const auto& [key, leaf, child] : isArray ? tree.EntriesByIndex() : tree.Entries()) {
        json += std::exchange(separator, ",");
        if (!isArray) json += Quoted(key) + ':';
        if (child) {
            Write(*child, json);
        } else {
            json += CanStandBare(*leaf) ? leaf->Value() : Quoted(leaf->Value());
        }
    }
    json += isArray ? ']' : '}';
}

}  // namespace

std::shared_ptr<PropertyTree> ParseJsonToPropertyTree(std::string_view text) { return TextReader(text).ReadDocument(); }

std::string GetJsonFromPropertyTree(const PropertyTree& tree) {
    std::string json;
    Write(tree, json);
    return json;
}

}  // namespace Helvanta::JsonParser
