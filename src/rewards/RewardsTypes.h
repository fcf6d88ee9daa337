/*
 * Declares the single entry point that registers types in a caller-supplied registry.
 */
#pragma once

class TypeRegistry;

void RegisterRewardsTypes(TypeRegistry& types);
