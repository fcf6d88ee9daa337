#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Helvanta {

// What a content tool shows for a field that takes one of a list of texts: a drop-down, and how it is used. A field
// is annotated in its class's description; nothing in the game reads it.
//     SelectorAttribute::Annotate<Definition>("providerTypeName", std::make_shared<TypeSelectorAttribute>(...));
class SelectorAttribute {
public:
    virtual ~SelectorAttribute() = default;

    bool DisplayLabel = true;
    bool AllowEmpty = false;
    bool AllowManualInput = false;
    bool AllowSearch = true;
    bool SearchCaseSensitive = false;
    std::string EmptyLabel = "<Empty>";
    std::string UndefinedItemsWarning = "No items found";

    // The texts shown.
    virtual std::vector<std::string> Elements() const = 0;
    // The texts stored, each for the shown one at its place.
    virtual std::vector<std::string> InsertElements() const { return Elements(); }

    template <class Class>
    static void Annotate(std::string field, std::shared_ptr<const SelectorAttribute> selector) {
        Annotate(typeid(Class), std::move(field), std::move(selector));
    }
    static void Annotate(const std::type_info& type, std::string field,
                         std::shared_ptr<const SelectorAttribute> selector);
    // Null for a field without one.
    static const SelectorAttribute* Of(const std::type_info& type, std::string_view field);
};

// The classes that can be created and are a `BaseType`, by their full names: for the fields that name an
// implementation to be made by reflection.
class TypeSelectorAttribute : public SelectorAttribute {
public:
    explicit TypeSelectorAttribute(const std::type_info& baseType) : BaseType(&baseType) {}

    const std::type_info* BaseType;
    bool IncludeBaseType = false;
    const std::type_info* ExcludeDerivingFrom = nullptr;
    // Shows "Name" for "Space.Name", and "List<>" for "Space.List`1".
    bool ShortenTypeNames = false;

    std::vector<std::string> Elements() const override;
    std::vector<std::string> InsertElements() const override { return AllTypes(); }

private:
    // The full names, found at the first use: the types are all registered by then.
    const std::vector<std::string>& AllTypes() const;
    mutable std::optional<std::vector<std::string>> _allTypes;
};

}  // namespace Helvanta
