/*
 * Declares the function that adds the objective classes to a registry.
 */
#pragma once

class TypeRegistry;

void RegisterObjectivesTypes(TypeRegistry& types);
