/*
 * Turns the list in PrefsKeys.def into a constant table of names and marks, and answers questions
 * about a key from its row. The list is read twice here with different macros, once for the enum
 * values and once for the rows. The header reads the same list for the enum itself, so a key's
 * number is also its row.
 */
#include "save/PrefsKeysEnum.h"

#include <array>

namespace {

struct Marks {
    bool container = false;
    bool persistent = false;
    std::optional<OnlineDataAttribute> online;

    // Flags add up, while of two cloud marks the left one wins. Container | Online(Setting,
    // Integer) gives a slot key that is mirrored and does not survive a reset.
    constexpr Marks operator|(const Marks& other) const {
        return {container || other.container, persistent || other.persistent, online ? online : other.online};
    }
};

// The words that PrefsKeys.def is written in.
using enum PrefsTypeEnum;
using enum OnlinePrefsPropertyType;
constexpr Marks Plain;
constexpr Marks Container{true, false, {}};
constexpr Marks Persistent{false, true, {}};
constexpr Marks Online(PrefsTypeEnum category, OnlinePrefsPropertyType type) {
    return {false, false, OnlineDataAttribute{category, type}};
}

struct Entry {
    std::string_view name;
    Marks marks;
};

constexpr std::initializer_list<PrefsKeysEnum> Keys{
#define PREFS_KEY(name, marks) PrefsKeysEnum::name,
#include "save/PrefsKeys.def"
#undef PREFS_KEY
};

constexpr std::array<Entry, Keys.size()> Catalogue{{
#define PREFS_KEY(name, marks) {#name, marks},
#include "save/PrefsKeys.def"
#undef PREFS_KEY
}};

// A number outside the enum, such as one cast from stored data, makes at() throw
// std::out_of_range.
const Entry& EntryOf(PrefsKeysEnum key) { return Catalogue.at(static_cast<std::size_t>(key)); }

}  // namespace

const EnumType& DescribeEnum(PrefsKeysEnum) {
    // Built on the first call and kept, with the names joined as "A, B, C" in the order of Keys.
    static const EnumType type = [] {
        std::string names;
        for (const Entry& entry : Catalogue) names.append(names.empty() ? "" : ", ").append(entry.name);
        return Enum::Make<PrefsKeysEnum>("PrefsKeysEnum", names.c_str(), Keys);
    }();
    return type;
}

std::span<const PrefsKeysEnum> PrefsKeys::All() { return Keys; }

std::string_view PrefsKeys::Name(PrefsKeysEnum key) { return EntryOf(key).name; }

// There is no separator: "vh" and a container key "Coins" give "vhCoins", and a key without the
// mark stays "Coins".
std::string PrefsKeys::FullKey(PrefsKeysEnum key, std::string_view saveId) {
    return std::string(IsSavedInContainer(key) ? saveId : "").append(Name(key));
}

bool PrefsKeys::IsSavedInContainer(PrefsKeysEnum key) { return EntryOf(key).marks.container; }

bool PrefsKeys::IsPersistentData(PrefsKeysEnum key) { return EntryOf(key).marks.persistent; }

std::optional<OnlineDataAttribute> PrefsKeys::OnlineData(PrefsKeysEnum key) { return EntryOf(key).marks.online; }
