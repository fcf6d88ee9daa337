#pragma once

#include <string>
#include <string_view>

namespace Helvanta {

// The maker's SDK settings of each platform, from which configuration nodes may take values. A value that is not
// there reads as empty.
class IQvsdkConfigurationImporter {
public:
    virtual ~IQvsdkConfigurationImporter() = default;

    virtual std::string GetValueAndroid(std::string_view key) const = 0;
    virtual std::string GetValueSamsung(std::string_view key) const = 0;
    virtual std::string GetValueIos(std::string_view key) const = 0;
    virtual bool ContainsKeyAndroid(std::string_view key) const = 0;
    virtual bool ContainsKeySamsung(std::string_view key) const = 0;
    virtual bool ContainsKeyIos(std::string_view key) const = 0;
};

// A configuration node that takes values from those settings.
class IQvsdkConfigurationImportingConfigNode {
public:
    virtual ~IQvsdkConfigurationImportingConfigNode() = default;

    // False when the import failed; the node then keeps what it had.
    virtual bool ImportConfigurationFromQvsdk(const IQvsdkConfigurationImporter& importer) = 0;
};

}  // namespace Helvanta
