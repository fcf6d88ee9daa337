#pragma once

class TypeRegistry;

void RegisterWindowsTypes(TypeRegistry& types);
