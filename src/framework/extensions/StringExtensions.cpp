/*
 * Trims and joins strings and builds scene paths, a component's path extending that of its object.
 */
#include "framework/extensions/StringExtensions.h"

#include "engine/core/Strings.h"
#include "engine/scene/Component.h"

std::string StringExtensions::TrimEnd(std::string_view source, std::string_view suffix) {
    // "a,," without the suffix "," becomes "a,".
    if (source.ends_with(suffix)) source.remove_suffix(suffix.size());
    return std::string(source);
}

std::string StringExtensions::StringJoin(std::span<const std::string> items, std::string_view separator,
                                         std::string_view lastSeparator) {
    // lastSeparator goes after the last item, not before it, and only when there are at least two.
    return Strings::Join(separator, items).append(items.size() > 1 ? lastSeparator : "");
}

std::string StringExtensions::GetPath(const SceneObject& object) { return "/" + object.Path(); }

std::string StringExtensions::GetPath(const Component& component) {
    return GetPath(component.Node()) + "/" + component.GetType().FullName();
}
