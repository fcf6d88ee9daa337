/*
 * Declares the function that registers the attribution config node and service.
 */
#pragma once

class TypeRegistry;

void RegisterAttributionTypes(TypeRegistry& types);
