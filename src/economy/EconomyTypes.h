/*
 * Declares the call that registers the economy's types.
 */
#pragma once

/* A forward declaration is enough for a reference. */
class TypeRegistry;

void RegisterEconomyTypes(TypeRegistry& types);
