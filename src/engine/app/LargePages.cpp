#include "engine/app/LargePages.h"

#include <gnu/libc-version.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/NumberFormat.h"
#include "engine/core/Strings.h"

namespace {

constexpr const char* SettingsVariable = "GLIBC_TUNABLES";
constexpr std::string_view HeapSetting = "glibc.malloc.hugetlb";
// The first version of the C library that knows the setting.
constexpr int FirstMajor = 2, FirstMinor = 35;

bool KnowsTheSetting(std::string_view version) {
    const std::vector<std::string> parts = Strings::Split(version, '.');
    if (parts.size() < 2) return false;
    const std::optional<int> major = NumberFormat::TryParseInt(parts[0]);
    const std::optional<int> minor = NumberFormat::TryParseInt(parts[1]);
    return major && minor && (*major > FirstMajor || (*major == FirstMajor && *minor >= FirstMinor));
}

std::string SystemChoice() {
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    std::getline(file, line);
    return line;
}

constexpr bool SanitizersOwnTheHeap() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#endif
#endif
    return false;
}

}  // namespace

std::optional<std::string> LargePages::SettingsToRelaunchWith(const char* settings, std::string_view systemChoice,
                                                              std::string_view libraryVersion) {
    const std::string_view current = settings ? settings : "";
    // Whoever started us chose already, either way; and this is how a relaunched program knows it was.
    if (current.find(HeapSetting) != std::string_view::npos) return {};
    // Only where each program must ask for large pages does asking make a difference.
    if (systemChoice.find("[madvise]") == std::string_view::npos) return {};
    if (!KnowsTheSetting(libraryVersion)) return {};
    const std::string asked = std::string(HeapSetting) + "=1";
    return current.empty() ? asked : std::string(current) + ":" + asked;
}

void LargePages::RelaunchForHeap(char** argv) {
    if (SanitizersOwnTheHeap()) return;
    const char* before = std::getenv(SettingsVariable);
    const std::string kept = before ? before : "";
    const std::optional<std::string> settings = SettingsToRelaunchWith(before, SystemChoice(), gnu_get_libc_version());
    if (!settings) return;
    setenv(SettingsVariable, settings->c_str(), 1);
    execv("/proc/self/exe", argv);
    // Not started again: go on with small pages, and leave the variable as it was for whatever this program starts.
    if (before)
        setenv(SettingsVariable, kept.c_str(), 1);
    else
        unsetenv(SettingsVariable);
}
