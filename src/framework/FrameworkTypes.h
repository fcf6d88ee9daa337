/*
 * Declares the call that fills a registry with the framework's types.
 */
#pragma once

class TypeRegistry;

void RegisterFrameworkTypes(TypeRegistry& types);
