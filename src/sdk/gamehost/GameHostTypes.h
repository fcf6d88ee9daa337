/*
 * Declares the registration of the backend client's transports and service.
 */
#pragma once

class TypeRegistry;

void RegisterGameHostTypes(TypeRegistry& types);
