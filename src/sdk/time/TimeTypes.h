/*
 * Declares the call that registers the server time types.
 */
#pragma once

class TypeRegistry;

void RegisterServerTimeTypes(TypeRegistry& types);
