#pragma once

class TypeRegistry;

// Quality, lighting and decoration.
void RegisterSceneryTypes(TypeRegistry& types);
