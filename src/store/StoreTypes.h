/*
 * Declares the one call that registers the store's reflected types.
 */
#pragma once

class TypeRegistry;

void RegisterStoreTypes(TypeRegistry& types);
