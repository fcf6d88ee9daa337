/*
 * Declares the call that enters the analytics types in a registry.
 */
#pragma once

class TypeRegistry;

void RegisterAnalyticsTypes(TypeRegistry& types);
