/*
 * Declares the function that registers the cloud save's types and services.
 */
#pragma once

class TypeRegistry;

void RegisterCloudSaveTypes(TypeRegistry& types);
