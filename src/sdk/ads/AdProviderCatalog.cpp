#include "sdk/ads/AdProviderCatalog.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace Helvanta::Advertisements {

AdProviderCatalog& AdProviderCatalog::Current() { return Engine::Get<AdProviderCatalog>(); }

void AdProviderCatalog::Add(Entry entry) {
    if (std::ranges::any_of(_entries, [&](const Entry& known) { return known.className == entry.className; })) return;
    _entries.push_back(std::move(entry));
}

std::vector<const AdProviderCatalog::Entry*> AdProviderCatalog::Serving(std::string_view resultType) const {
    std::vector<const Entry*> serving;
    for (const Entry& entry : _entries)
        if (entry.resultType == resultType) serving.push_back(&entry);
    return serving;
}

bool AdProviderCatalog::HasDummies() const { return std::ranges::any_of(_entries, &Entry::dummy); }

}  // namespace Helvanta::Advertisements
