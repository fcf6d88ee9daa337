#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection/Type.h"

// Where something was written.
struct SourcePlace {
    std::shared_ptr<const std::string> file;
    int line = 0;

    // Throws DataError("file:line: message").
    [[noreturn]] void Fail(std::string_view message) const;
};

struct Attribute {
    std::string name;
    std::string value;
    SourcePlace place;
};

// An XML element after includes, styles, loops, conditions and {expressions} are worked out; see docs/templates.md.
struct Element {
    std::string name;
    std::vector<Attribute> attributes;
    std::vector<Element> children;
    std::string text;
    SourcePlace place;

    // Null if it has none of that name.
    const Attribute* Find(std::string_view attribute) const;
    std::string Get(std::string_view attribute, std::string_view fallback = {}) const;
    // Replaces one of the same name.
    void Set(Attribute attribute);
};

// The one element that the content file path + ".xml" comes to. Throws DataError.
Element LoadMarkup(const std::string& path);
// Drops what LoadMarkup keeps of that file, for a file that is not needed again soon: it is read anew when it is.
void ForgetMarkup(const std::string& path);

// Finds what a reference such as "#Name" stands for; several for "#Name*".
using ReferenceFinder = std::function<std::vector<Object*>(std::string_view reference, const std::type_info& type)>;

// Fills a described value from an element's attributes and children. Throws DataError naming file, line and field.
void ReadMarkup(const Type& type, void* value, const Element& element, const ReferenceFinder& references = {});
