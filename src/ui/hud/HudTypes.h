/*
 * Declares the one call that registers the HUD's components.
 */
#pragma once

class TypeRegistry;

void RegisterHudTypes(TypeRegistry& types);
