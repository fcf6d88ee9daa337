/*
 * Declares the one entry point that adds the data-point types to a registry, which is only
 * forward-declared here.
 */
#pragma once

class TypeRegistry;

void RegisterDataPointTypes(TypeRegistry& types);
