#pragma once

class TypeRegistry;

// The sibling product's presentation layer, which the club does not place.
void RegisterSiblingTypes(TypeRegistry& types);
