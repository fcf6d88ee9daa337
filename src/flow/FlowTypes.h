/*
 * Declares the one call that registers the flow's reflected types.
 */
#pragma once

class TypeRegistry;

void RegisterFlowTypes(TypeRegistry& types);
