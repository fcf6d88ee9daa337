/*
 * Declares the one call that registers the production windows' reflected types.
 */
#pragma once

class TypeRegistry;

void RegisterProductionWindowTypes(TypeRegistry& types);
