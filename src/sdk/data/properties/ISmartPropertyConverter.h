#pragma once

#include <memory>

#include "sdk/data/properties/PropertyData.h"

namespace Helvanta::Data {

// Brings a stored value from one format of its property to the next. Named by type in the property's definition.
class ISmartPropertyConverter {
public:
    virtual ~ISmartPropertyConverter() = default;
    // Replaces the record's value holder (and value type) with the converted one.
    virtual void ConvertSmartProperty(PropertyData& propertyData) = 0;
};

}  // namespace Helvanta::Data
