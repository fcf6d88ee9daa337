/*
 * Declares the function that adds the booster views to a registry.
 */
#pragma once

class TypeRegistry;

void RegisterBoosterViewTypes(TypeRegistry& types);
