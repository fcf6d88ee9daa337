/*
 * Declares the one function that registers the PlayFab types and services.
 */
#pragma once

class TypeRegistry;

void RegisterPlayFabTypes(TypeRegistry& types);
