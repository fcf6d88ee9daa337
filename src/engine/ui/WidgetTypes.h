/*
 * Declares the call that fills a registry with the widget types.
 */
#pragma once

class TypeRegistry;

void RegisterWidgetTypes(TypeRegistry& types);
