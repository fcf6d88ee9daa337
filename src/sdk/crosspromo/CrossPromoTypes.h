#pragma once

class TypeRegistry;

// The cross-promotion's service, records and plug-ins: the controllers of the embedded square, banner, interstitial
// and interactive icons, the waterfall source, the default impression target, the web click target and the
// providers of the advertising module. The display side adds its own to CrossPromoPlugins from its folder.
void RegisterCrossPromoTypes(TypeRegistry& types);
