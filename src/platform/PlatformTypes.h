/*
 * Declares the platform's type registration, needing only the registry's name.
 */
#pragma once

class TypeRegistry;

void RegisterPlatformTypes(TypeRegistry& types);
