#pragma once

class TypeRegistry;

// The parts that the HUD and the windows are assembled from.
void RegisterSharedWidgetTypes(TypeRegistry& types);
