/*
 * Lets callers register the ad types without including their headers.
 */
#pragma once

class TypeRegistry;

void RegisterAdsTypes(TypeRegistry& types);
