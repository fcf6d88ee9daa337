/*
 * Turns the cloud save's map into the bytes of a saved game and back, in two forms. Write and Read
 * ask the configuration at each call and go to the binary pair, which tags values with their kind
 * and deflates the packed JSON, or to the compatible pair, which writes plain JSON as UTF-16.
 * Bytes must be read in the form they were written in. A malformed entry ends the whole read with
 * DataError instead of giving a partial map.
 */
#include "sdk/cloudsave/CloudSaveUtility.h"

#include <nlohmann/json.hpp>

#include "engine/core/codec/Base64.h"
#include "engine/core/codec/Compression.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/system/BinarySerializer.h"

namespace Helvanta::CloudSave {

DESCRIBE(CloudSaveConfigNode) { type.Field("useQVSDKAndroidProfile", &CloudSaveConfigNode::useQVSDKAndroidProfile); }

namespace CloudSaveUtility {
namespace {

using CloudSaveInterface::CloudBytes;
using CloudSaveInterface::CloudMap;
using CloudSaveInterface::CloudValue;
using nlohmann::json;

std::string Text(const CloudBytes& bytes) { return {bytes.begin(), bytes.end()}; }
CloudBytes Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The binary form keeps each value's kind: {"key": ["s", "text"], "n": ["i", 3], "x": ["f", 0.5], "b": ["b", "AAE="]}.
json Typed(const CloudValue& value) {
    return std::visit(
        [](const auto& v) -> json {
            using V = std::decay_t<decltype(v)>;
            // These letters are part of the stored format: Untyped matches the same four, so
            // changing one makes saved games already written unreadable.
            if constexpr (std::is_same_v<V, std::string>) return json::array({"s", v});
            if constexpr (std::is_same_v<V, std::int32_t>) return json::array({"i", v});
            if constexpr (std::is_same_v<V, float>) return json::array({"f", v});
            if constexpr (std::is_same_v<V, CloudBytes>) return json::array({"b", Base64::Encode(Text(v))});
        },
        value);
}

CloudValue Untyped(const json& entry) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) throw DataError("A cloud value has no kind");
    const std::string kind = entry[0].get<std::string>();
    const json& value = entry[1];
    if (kind == "s" && value.is_string()) return value.get<std::string>();
    if (kind == "i" && value.is_number_integer()) return value.get<std::int32_t>();
    if (kind == "f" && value.is_number()) return value.get<float>();
    if (kind == "b" && value.is_string()) {
        // Text that does not decode falls through to the throw below, like a value of the wrong
        // type.
        if (const auto bytes = Base64::Decode(value.get<std::string>())) return Bytes(*bytes);
    }
    throw DataError("A cloud value of kind '" + kind + "' does not hold one");
}

// Low byte first: 0x20ac goes out as ac, 20.
void AppendUtf16(std::string& out, char32_t unit) {
    out.push_back(static_cast<char>(unit & 0xff));
    out.push_back(static_cast<char>((unit >> 8) & 0xff));
}

std::string Utf8ToUtf16Le(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence: 0xe2 is below 0xf0, so it starts three
        // bytes.
        const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        if (i + length > text.size()) throw DataError("The text is not UTF-8");
        // The mask drops the length bits of the lead. For e2 82 ac it is 0xff >> 4 = 0x0f, which
        // leaves 2; the loop then adds six bits from each following byte, giving 0x82 and then
        // 0x20ac.
        char32_t point = length == 1 ? lead : lead & (0xff >> (length + 1));
        for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        i += length;
        if (point >= 0x10000) {
            // Points past 16 bits need two units. 0x1f600 becomes 0xf600, whose top ten bits 0x3d
            // give 0xd83d and whose low ten bits 0x200 give 0xde00.
            point -= 0x10000;
            AppendUtf16(out, 0xd800 + (point >> 10));
            AppendUtf16(out, 0xdc00 + (point & 0x3ff));
        } else {
            AppendUtf16(out, point);
        }
    }
    return out;
}

std::string Utf16LeToUtf8(std::string_view bytes) {
    if (bytes.size() % 2 != 0) throw DataError("A UTF-16 text has an even number of bytes");
    std::string out;
    const auto unitAt = [&](std::size_t i) {
        // The casts to unsigned char keep a byte of 0x80 or more from being sign-extended, which
        // would spoil the upper bits of the unit.
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t point = unitAt(i);
        // A high surrogate is joined with the next unit only if that is a low one: 0xd83d and
        // 0xde00 give 0x10000 + 0xf400 + 0x200 = 0x1f600.
        if (point >= 0xd800 && point < 0xdc00 && i + 2 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xdc00 && low < 0xe000) {
                point = 0x10000 + ((point - 0xd800) << 10) + (low - 0xdc00);
                // Skips the low half, on top of the loop's own step.
                i += 2;
            }
        }
        if (point < 0x80) {
            out.push_back(static_cast<char>(point));
        } else if (point < 0x800) {
            out.push_back(static_cast<char>(0xc0 | (point >> 6)));
            out.push_back(static_cast<char>(0x80 | (point & 0x3f)));
        } else if (point < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (point >> 12)));
            out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (point & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (point >> 18)));
            out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (point & 0x3f)));
        }
    }
    return out;
}

}  // namespace

bool IsQVSDKCompatibilityEnabled() {
    // Without a config node the compatibility mode is off.
    const auto node = Core::Config().GetConfigNode<CloudSaveConfigNode>();
    return node && node->useQVSDKAndroidProfile;
}

std::string GetSaveProfile() { return IsQVSDKCompatibilityEnabled() ? CompatibilitySaveProfile : SaveProfile; }

std::string Write(const CloudMap& map) {
    return IsQVSDKCompatibilityEnabled() ? WriteCompatible(map) : WriteBinary(map);
}

CloudMap Read(const std::string& bytes) {
    return IsQVSDKCompatibilityEnabled() ? ReadCompatible(bytes) : ReadBinary(bytes);
}

std::string WriteBinary(const CloudMap& map) {
    // An empty map is stored as a stream of no bytes, which ReadBinary takes back as an empty map
    // before it tries to parse anything.
    if (map.empty()) return Compression::Deflate({});
    json document = json::object();
    for (const auto& [key, value] : map) document[key] = Typed(value);
    return Compression::Deflate(
        Serialization::BinarySerializer::Encode(document.dump(), Serialization::BinarySerializer::Form::Bytes));
}

CloudMap ReadBinary(const std::string& bytes) {
    const std::optional<std::string> inflated = Compression::Inflate(bytes);
    if (!inflated) throw DataError("The saved game is no DEFLATE stream");
    CloudMap map;
    if (inflated->empty()) return map;
    // With exceptions turned off, a failed parse gives a discarded value. That is no object, so
    // the check below turns it into a DataError too.
    const json document =
        json::parse(Serialization::BinarySerializer::Decode(*inflated, Serialization::BinarySerializer::Form::Bytes),
                    nullptr, false);
    if (!document.is_object()) throw DataError("The saved game holds no map");
    for (const auto& [key, entry] : document.items()) map.emplace(key, Untyped(entry));
    return map;
}

// Texts, numbers and Base64 texts of bytes, as plain JSON values; a whole number reads back as an integer.
std::string WriteCompatible(const CloudMap& map) {
    json document = json::object();
    for (const auto& [key, value] : map) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Bytes lose their kind here: ReadCompatible gives them back as their Base64 text,
                // and decoding it is left to whoever asks for the key.
                if constexpr (std::is_same_v<V, CloudBytes>) {
                    document[key] = Base64::Encode(Text(v));
                } else {
                    document[key] = v;
                }
            },
            value);
    }
    return Utf8ToUtf16Le(document.dump());
}

CloudMap ReadCompatible(const std::string& bytes) {
    const json document = json::parse(Utf16LeToUtf8(bytes), nullptr, false);
    if (!document.is_object()) throw DataError("The saved game holds no map");
    CloudMap map;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            map.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer()) {
            map.emplace(key, value.get<std::int32_t>());
        } else if (value.is_number()) {
            map.emplace(key, value.get<float>());
        } else if (!value.is_null()) {
            throw DataError("The saved game's '" + key + "' is no value of a map");
        }
    }
    return map;
}

}  // namespace CloudSaveUtility
}  // namespace Helvanta::CloudSave
