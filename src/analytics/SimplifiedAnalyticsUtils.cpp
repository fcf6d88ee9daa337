/*
 * Turns durations, counts, amounts, subscriber state and versions into the fixed values that
 * analytics events carry. The interval functions test their upper bounds in rising order and label
 * the first band that fits, by whole-number division. The subscriber and version functions read
 * the game's systems and settings, and GetFirstLaunchVersion may also write to the save.
 */
#include "analytics/SimplifiedAnalyticsUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "analytics/AnalyticsSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "flow/GameFlowSystem.h"
#include "framework/settings/GameSettings.h"
#include "save/SaveSystem.h"
#include "store/StoreItemSettings.h"
#include "store/purchases/IInApp.h"
#include "store/purchases/Subscription.h"

namespace Analytics::SimplifiedAnalyticsUtils {

namespace {

// The label of the bucket of step `step` that holds v: an exact multiple starts the next one.
std::string Bucket(int v, int step) {
    // Integer division drops the remainder: 60 with step 25 gives start 50 and the label "51-75".
    const int start = v / step * step;
    return fmt::format("{}-{}", start + 1, start + step);
}

// The stepped bands above 50 that counts and amounts share.
std::string Banded(int v) {
    // The first bound that holds picks the step, so the bounds must stay in rising order: 180
    // takes step 50 and gives "151-200", 300 takes step 250 and gives "251-500".
    if (v <= 100) return Bucket(v, 25);
    if (v <= 250) return Bucket(v, 50);
    if (v <= 1000) return Bucket(v, 250);
    if (v <= 5000) return Bucket(v, 500);
    if (v <= 10000) return Bucket(v, 2500);
    return "10000+";
}

}  // namespace

std::string TimeSpanToInterval(TimeSpan span) {
    const double minutes = span.TotalMinutes();
    const double hours = span.TotalHours();
    const auto whole = [](double value) { return static_cast<int>(value); };
    if (minutes < 1) return "0-1 min";
    if (minutes < 15) {
        // Fractions are cut before the division: 7.5 minutes become 7, k is 6, and the label is
        // "7min-9min".
        const int k = whole(minutes) / 3 * 3;
        return fmt::format("{}min-{}min", k + 1, k + 3);
    }
    if (minutes < 60) {
        const int k = whole(minutes) / 15 * 15;
        return fmt::format("{}min-{}min", k + 1, k + 15);
    }
    if (hours < 24) {
        const int k = whole(hours) / 3 * 3;
        return fmt::format("{}h-{}h", k + 1, k + 3);
    }
    if (hours < 144) {
        // Whole days in hours: 30 hours give k = 24 and "25h-48h". The bound of 144 makes
        // "121h-144h" the last labelled day.
        const int k = whole(hours) / 24 * 24;
        return fmt::format("{}h-{}h", k + 1, k + 24);
    }
    return "144h+";
}

std::string CounterToInterval(int count) {
    if (count == 0) return "0";
    if (count <= 2) return "1-2";
    if (count <= 5) return "3-5";
    if (count <= 10) return "6-10";
    if (count <= 50) return Bucket(count, 10);
    return Banded(count);
}

std::string ResourceToInterval(int amount) {
    // Up to 50 the label starts at 0 and just its upper end moves, so 34 gives "0-40"; larger
    // amounts get the shared bands.
    if (amount <= 50) return fmt::format("0-{}", amount / 10 * 10 + 10);
    return Banded(amount);
}

std::string LoadingTimeToInternal(TimeSpan span) {
    static constexpr std::pair<double, const char*> Buckets[] = {
        {1, "0s-1s"},    {2, "1s-2s"},    {3, "2s-3s"},    {5, "2s-5s"},    {10, "5s-10s"},
        {15, "10s-15s"}, {20, "15s-20s"}, {30, "20s-30s"}, {45, "30s-45s"}, {60, "45s-60s"},
    };
    const double seconds = span.TotalSeconds();
    // Bounds are inclusive and the first match wins: 7 seconds fail the bound 5, meet 10 and give
    // "5s-10s".
    for (const auto& [bound, label] : Buckets)
        if (seconds <= bound) return label;
    return "60s+";
}

std::string GetTestConfigurationString() {
    const Ref<AnalyticsSystem> analytics = Systems::Find<AnalyticsSystem>();
    return analytics ? analytics->AbTestConfiguration() : std::string();
}

std::string GetIsPlayerSubscriber() {
    for (const auto& company : GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetAllCompanies()) {
        const AssemblyCompanySettings* settings = company ? company->Settings() : nullptr;
        // A company without settings or store items is skipped; one active subscription in any
        // company is enough for "True".
        if (!settings || !settings->StoreItemsSettings) continue;
        for (const auto& subscription : settings->StoreItemsSettings->Subscriptions())
            if (subscription && SubscriptionExtensions::GetIsActive(*subscription)) return "True";
    }
    return "False";
}

std::string GetWasPlayerSubscriber() {
    int bought = 0;
    const bool loaded = Systems::Get<SaveSystem>()->LoadInt(PrefsKeysEnum::SubscriptionBought, bought, 0);
    // A failed load counts as never bought, as does any stored value other than 1.
    return loaded && bought == 1 ? "True" : "False";
}

int GetVersionInt(std::string_view version) {
    std::string digits;
    for (std::size_t start = 0;;) {
        const std::size_t dot = version.find('.', start);
        const std::string_view part = version.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // Pads each part to three digits so that versions compare as numbers: "2.15.4" becomes
        // "002015004", which is 2015004. A longer part is kept whole.
        digits += std::string(part.size() < 3 ? 3 - part.size() : 0, '0');
        digits += part;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

int GetCurrentVersionInt() {
    // "1.0.0 (1)": the version as the platform reports it, then the build.
    const std::string& version = Systems::Get<GameFlowSystem>()->GameVersion();
    // Without a space, find returns npos and substr keeps the whole text.
    return GetVersionInt(std::string_view(version).substr(0, version.find(' ')));
}

int GetFirstLaunchVersion() {
    const int current = GetCurrentVersionInt();
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    int stored = 0;
    const bool loaded = save->LoadInt(PrefsKeysEnum::FirstLaunchVersion, stored, 0);
    // An unset version stands for the current one, so that a 0 cannot win the minimum below.
    if (stored < 1) stored = current;
    int known = current;
    if (const Ref<AnalyticsSystem> analytics = Systems::Find<AnalyticsSystem>(); analytics && analytics->Parameters())
        if (const int version = analytics->Parameters()->FirstLaunchVersion(); version >= 1) known = version;
    // The older source wins: 1002000 in the save and 1001000 from the analytics give 1001000,
    // which is then written back to the save.
    int result = std::min(stored, known);
    if (result < 1) result = current;
    if (!loaded || result != stored) save->SaveInt(PrefsKeysEnum::FirstLaunchVersion, PrefsTypeEnum::Account, result);
    return result;
}

}  // namespace Analytics::SimplifiedAnalyticsUtils
