#pragma once

#include <stdexcept>

#include "sdk/core/json/PropertyTree.h"

namespace Helvanta {

class InvalidJsonFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Between JSON text and a PropertyTree. Numbers stay text, so a document is written back as it was read.
namespace JsonParser {

// The root must be an object or an array, and whatever follows it is not read; a blank text gives an empty tree.
// Stray commas pass, and a bare word is logged and kept as a string. Throws InvalidJsonFormatException.
std::shared_ptr<PropertyTree> ParseJsonToPropertyTree(std::string_view text);

// Compact. An object lists its leaves before its children; an array keeps its order.
std::string GetJsonFromPropertyTree(const PropertyTree& tree);

}  // namespace JsonParser
}  // namespace Helvanta
