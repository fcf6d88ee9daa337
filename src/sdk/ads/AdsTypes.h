/*
 * Offers the one call that registers the ads module's service, units, selectors and providers.
 */
#pragma once

class TypeRegistry;

void RegisterSdkAdsTypes(TypeRegistry& types);
