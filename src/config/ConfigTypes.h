/*
 * Declares the one call that registers the configuration's types.
 */
#pragma once

class TypeRegistry;

void RegisterConfigTypes(TypeRegistry& types);
