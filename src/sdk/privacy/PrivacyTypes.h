/*
 * Declares the function that registers the privacy types and services.
 */
#pragma once

class TypeRegistry;

void RegisterPrivacyTypes(TypeRegistry& types);
