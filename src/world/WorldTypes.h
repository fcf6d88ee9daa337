/*
 * Declares the single call that registers the world's types, including the club, scenery and
 * sibling lists.
 */
#pragma once

class TypeRegistry;

void RegisterWorldTypes(TypeRegistry& types);
