/*
 * Declares the single entry point that registers the tools' types; the forward declaration spares
 * includers the registry's header.
 */
#pragma once

class TypeRegistry;

void RegisterToolsTypes(TypeRegistry& types);
