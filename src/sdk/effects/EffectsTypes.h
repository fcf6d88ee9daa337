#pragma once

class TypeRegistry;

// The effects library: effects, their records and their effectors.
void RegisterSdkEffectsTypes(TypeRegistry& types);
