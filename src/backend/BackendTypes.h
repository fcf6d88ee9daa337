/*
 * Declares the call that enters the backend's classes in a TypeRegistry.
 */
#pragma once

class TypeRegistry;

void RegisterBackendTypes(TypeRegistry& types);
