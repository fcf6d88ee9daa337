#pragma once

#include "engine/core/reflection/Enum.h"

// How a balance document names a line, whatever the company: 100 times the site plus the line, both from 0.
enum class ProductionTypeExportEnum {
    Factory0Line0 = 0,
    Factory1Line0 = 100,
    Factory2Line0 = 200,
    Factory3Line0 = 300,
    Factory4Line0 = 400,
    Factory4Line15 = 415,
};
DESCRIBE_ENUM(ProductionTypeExportEnum, Factory0Line0, Factory1Line0, Factory2Line0, Factory3Line0, Factory4Line0,
              Factory4Line15);

// How a balance document names all the lines of a site.
enum class ProductionTypeCategoryExportEnum {
    Factory0 = 2,
    Factory1 = 4,
    Factory2 = 8,
    Factory3 = 16,
    Factory4 = 32,
    AllVehicles = 2147483647,
};
DESCRIBE_ENUM(ProductionTypeCategoryExportEnum, Factory0, Factory1, Factory2, Factory3, Factory4, AllVehicles);
