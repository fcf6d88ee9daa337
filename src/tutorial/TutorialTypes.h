/*
 * Declares the function that registers the tutorial's types.
 */
#pragma once

class TypeRegistry;

void RegisterTutorialTypes(TypeRegistry& types);
