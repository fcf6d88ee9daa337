#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/reflection/Enum.h"

// Every value that the game stores has a key here; PrefsKeys.def lists them with their marks.
enum class PrefsKeysEnum : int {
#define PREFS_KEY(name, marks) name,
#include "save/PrefsKeys.def"
#undef PREFS_KEY
};
const EnumType& DescribeEnum(PrefsKeysEnum);

// The category under which an entry is filed. The numbers reach stored data.
enum class PrefsTypeEnum : int {
    ProductionSite,
    Inventory,
    Stats,
    Setting,
    Objectives,
    TimedEvent,
    Store,
    Tutorial,
    LinkedAccounts,
    Analytics,
    RemoteConfig,
    Notifications,
    AbTests,
    RateUs,
    SeasonPass,
    Account,
};
DESCRIBE_ENUM(PrefsTypeEnum, ProductionSite, Inventory, Stats, Setting, Objectives, TimedEvent, Store, Tutorial,
              LinkedAccounts, Analytics, RemoteConfig, Notifications, AbTests, RateUs, SeasonPass, Account);

enum class OnlinePrefsPropertyType : int { Integer, Float, String };

// The cloud mark: the kind of value in the cloud, and the category it gets when copied back.
struct OnlineDataAttribute {
    PrefsTypeEnum KeyType;
    OnlinePrefsPropertyType PropertyType;
};

// What the catalogue says about each key.
namespace PrefsKeys {

// In number order.
std::span<const PrefsKeysEnum> All();
std::string_view Name(PrefsKeysEnum key);
// The name it is stored under: with the save id in front if the key belongs to a save slot.
std::string FullKey(PrefsKeysEnum key, std::string_view saveId);

bool IsSavedInContainer(PrefsKeysEnum key);
// Whether it survives a reset of progress.
bool IsPersistentData(PrefsKeysEnum key);
std::optional<OnlineDataAttribute> OnlineData(PrefsKeysEnum key);

}  // namespace PrefsKeys
