/*
 * Declares the one function that registers the user interface's types.
 */
#pragma once

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& types);
