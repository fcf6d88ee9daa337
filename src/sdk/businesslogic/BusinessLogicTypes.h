/*
 * Declares the call that registers the business logic's types and services.
 */
#pragma once

class TypeRegistry;

void RegisterBusinessLogicTypes(TypeRegistry& types);
