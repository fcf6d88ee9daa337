#pragma once

class TypeRegistry;

// The cross-promotion's ad objects, cards, platform pieces and tester tool.
void RegisterCrossPromoViewTypes(TypeRegistry& types);
