#pragma once

class TypeRegistry;

void RegisterSdkTypes(TypeRegistry& types);
