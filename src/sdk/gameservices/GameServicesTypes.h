#pragma once

class TypeRegistry;

void RegisterGameServicesTypes(TypeRegistry& types);
