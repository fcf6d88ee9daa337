#pragma once

class TypeRegistry;

// The window framework, its predefined windows and the activity and input services.
void RegisterSdkUiTypes(TypeRegistry& types);
