/*
 * Gathers templates into a cached list, the named ones first; a list that comes out empty is
 * gathered again on the next call.
 */
#include "world/assets/AssetsCollection.h"

#include "engine/core/Content.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(AssetsCollection) {
    type.Field("assets", &AssetsCollection::assets).Field("assetDirectories", &AssetsCollection::assetDirectories);
}

const std::vector<Template<>>& AssetsCollection::List() const {
    if (!_list.empty()) return _list;
    constexpr std::string_view Ending = ".xml";
    _list = assets;
    for (const std::string& directory : assetDirectories) {
        for (const std::string& file : Content::List(directory, Ending)) {
            const Template<> entry(file.substr(0, file.size() - Ending.size()));
            // A file that `assets` names or an earlier directory held keeps its first place.
            if (!std::ranges::count(_list, entry)) _list.push_back(entry);
        }
    }
    return _list;
}
