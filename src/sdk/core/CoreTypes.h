/*
 * Declares the function that registers the SDK core's types and services.
 */
#pragma once

class TypeRegistry;

void RegisterSdkCoreTypes(TypeRegistry& types);
