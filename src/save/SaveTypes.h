/*
 * Declares the save types' registration; the forward-declared registry spares includers its
 * header.
 */
#pragma once

class TypeRegistry;

void RegisterSaveTypes(TypeRegistry& types);
