/*
 * Declares the call that registers player data types and services.
 */
#pragma once

class TypeRegistry;

void RegisterPlayerDataTypes(TypeRegistry& types);
