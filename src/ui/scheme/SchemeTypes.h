/*
 * Declares the one call that enters the scheme types in a registry.
 */
#pragma once

class TypeRegistry;

void RegisterSchemeTypes(TypeRegistry& types);
