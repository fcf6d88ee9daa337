#pragma once

class TypeRegistry;

void RegisterPermissionsTypes(TypeRegistry& types);
