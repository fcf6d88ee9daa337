/*
 * Declares the call that adds the engine's types to a registry.
 */
#pragma once

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& types);
