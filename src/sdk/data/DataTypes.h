#pragma once

class TypeRegistry;

// The data layer's service, and the providers, formatters, serializers and batchers that its configuration names.
void RegisterSdkDataTypes(TypeRegistry& types);
