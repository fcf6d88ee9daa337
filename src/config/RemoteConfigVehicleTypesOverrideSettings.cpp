/*
 * Translates numbers from a balance document into a company's own categories and products.
 * Categories are looked up directly in the site entries; products go first through the single
 * overrides and then by their distance from the first line of their site.
 */
#include "config/RemoteConfigVehicleTypesOverrideSettings.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"

DESCRIBE(RemoteConfigVehicleTypesOverrideSettings::Entry) {
    type.Field("ExportFactory", &Entry::ExportFactory)
        .Field("ImportFactory", &Entry::ImportFactory)
        .Field("FirstExportVehicle", &Entry::FirstExportVehicle)
        .Field("FirstImportVehicle", &Entry::FirstImportVehicle);
}

DESCRIBE(RemoteConfigVehicleTypesOverrideSettings::SingleEntry) {
    type.Field("ExportVehicle", &SingleEntry::ExportVehicle).Field("ImportVehicle", &SingleEntry::ImportVehicle);
}

DESCRIBE(RemoteConfigVehicleTypesOverrideSettings) {
    type.Base<Object>()
        .Field("entries", &RemoteConfigVehicleTypesOverrideSettings::entries)
        .Field("singleOverrideEntries", &RemoteConfigVehicleTypesOverrideSettings::singleOverrideEntries);
}

namespace {

// Sets the value even when it returns false; the result only tells whether the enum names that
// number.
template <class E>
bool SetFromNumber(E& value, std::int64_t number) {
    value = static_cast<E>(number);
    return std::ranges::count(Enum::Values<E>(), value) > 0;
}

}  // namespace

bool RemoteConfigVehicleTypesOverrideSettings::TryGetValue(ProductionTypeCategoryExportEnum key,
                                                           ProductionTypeCategoryEnum& value) const {
    const auto entry = std::ranges::find(entries, key, &Entry::ExportFactory);
    if (entry == entries.end()) return SetFromNumber(value, Enum::Number(key));
    value = entry->ImportFactory;
    return true;
}

bool RemoteConfigVehicleTypesOverrideSettings::TryGetValue(ProductionTypeExportEnum key,
                                                           ProductionTypeEnum& value) const {
    // Single overrides come first, as they are exceptions to the site's order.
    const auto single = std::ranges::find(singleOverrideEntries, key, &SingleEntry::ExportVehicle);
    if (single != singleOverrideEntries.end()) {
        value = single->ImportVehicle;
        return true;
    }
    const Entry* site = nullptr;
    // Picks the site with the highest first line that is not above the key, so entries may stand
    // in any order; on a tie the later one wins. A site has no upper end of its own: it reaches to
    // the next site's first line.
    for (const Entry& entry : entries) {
        if (entry.FirstExportVehicle <= key && (!site || entry.FirstExportVehicle >= site->FirstExportVehicle))
            site = &entry;
    }
    const std::int64_t shift =
        site ? Enum::Number(site->FirstImportVehicle) - Enum::Number(site->FirstExportVehicle) : 0;
    return SetFromNumber(value, Enum::Number(key) + shift);
}
