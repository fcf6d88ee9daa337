/*
 * Declares the function that adds the app links service to the service catalog.
 */
#pragma once

class TypeRegistry;

void RegisterAppLinksTypes(TypeRegistry& types);
