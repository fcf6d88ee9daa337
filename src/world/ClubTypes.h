#pragma once

class TypeRegistry;

// All that a club is built from.
void RegisterClubTypes(TypeRegistry& types);
