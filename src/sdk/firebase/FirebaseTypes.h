/*
 * Declares the one call that registers the Firebase types, services and foldouts.
 */
#pragma once

class TypeRegistry;

void RegisterFirebaseTypes(TypeRegistry& types);
