#pragma once

#include <vector>

#include "config/ProductionTypeExportEnum.h"
#include "economy/line/ProductionTypeEnum.h"
#include "engine/core/Object.h"

// Translates the site and line numbers of a balance document into one company's own products.
// Without entries the numbers stand as they are, which suits the main company.
class RemoteConfigVehicleTypesOverrideSettings : public Object {
    REFLECTED(RemoteConfigVehicleTypesOverrideSettings);

    // One site, whose lines follow on from the first.
    struct Entry {
        REFLECTED_RECORD(Entry);

        ProductionTypeCategoryExportEnum ExportFactory{};
        ProductionTypeCategoryEnum ImportFactory{};
        ProductionTypeExportEnum FirstExportVehicle{};
        ProductionTypeEnum FirstImportVehicle{};
    };

    // One line that does not follow its site's order.
    struct SingleEntry {
        REFLECTED_RECORD(SingleEntry);

        ProductionTypeExportEnum ExportVehicle{};
        ProductionTypeEnum ImportVehicle{};
    };

    // The value is always set; false when the game has no product or category of that number.
    bool TryGetValue(ProductionTypeCategoryExportEnum key, ProductionTypeCategoryEnum& value) const;
    bool TryGetValue(ProductionTypeExportEnum key, ProductionTypeEnum& value) const;

    std::vector<Entry> entries;
    std::vector<SingleEntry> singleOverrideEntries;
};
