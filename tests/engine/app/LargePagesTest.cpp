#include <gtest/gtest.h>

#include "engine/app/LargePages.h"

namespace {

constexpr std::string_view Madvise = "always [madvise] never";

struct Case {
    const char* settings;
    std::string_view systemChoice;
    std::string_view libraryVersion;
    std::optional<std::string> relaunchWith;
};

TEST(LargePagesTest, RelaunchesOnlyWhereAskingMakesADifferenceAndKeepsOtherSettings) {
    const Case cases[] = {
        {nullptr, Madvise, "2.36", "glibc.malloc.hugetlb=1"},
        {"", Madvise, "2.35", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", Madvise, "3.0", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // Already asked, by a relaunch or by whoever started the game, either way.
        {"glibc.malloc.hugetlb=1", Madvise, "2.36", std::nullopt},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0", Madvise, "2.36", std::nullopt},
        // Every program gets them anyway, or none does.
        {nullptr, "[always] madvise never", "2.36", std::nullopt},
        {nullptr, "always madvise [never]", "2.36", std::nullopt},
        // A kernel without them, and a library that does not know the setting.
        {nullptr, "", "2.36", std::nullopt},
        {nullptr, Madvise, "2.34", std::nullopt},
        {nullptr, Madvise, "unknown", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LargePages::SettingsToRelaunchWith(c.settings, c.systemChoice, c.libraryVersion), c.relaunchWith)
            << (c.settings ? c.settings : "(unset)") << " | " << c.systemChoice << " | " << c.libraryVersion;
    }
}

}  // namespace
