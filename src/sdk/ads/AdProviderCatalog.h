#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/ads/IAdUnitProvider.h"

namespace Helvanta::Advertisements {

// The provider classes of this build, in the order they were added. An ad unit makes one of each that serves its
// result type. A module adds its own from its folder.
class AdProviderCatalog {
public:
    struct Entry {
        std::string className;
        std::string resultType;
        bool dummy = false;
        std::function<ProviderPtr()> make;
    };

    static AdProviderCatalog& Current();

    template <class Provider>
    void Add(std::string className, std::string resultType) {
        Add({std::move(className), std::move(resultType), std::is_base_of_v<IDummyProvider, Provider>,
             [] { return std::make_shared<Provider>(); }});
    }
    void Add(Entry entry);
    std::vector<const Entry*> Serving(std::string_view resultType) const;
    bool HasDummies() const;

private:
    std::vector<Entry> _entries;
};

}  // namespace Helvanta::Advertisements
