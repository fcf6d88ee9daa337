/*
 * Declares the one call that registers the rendering types.
 */
#pragma once

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& types);
