/*
 * Registers MarrokPreloadSystem with reflection as a kind of APreloadSystem.
 */
#include "flow/preload/MarrokPreloadSystem.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(MarrokPreloadSystem) { type.Base<APreloadSystem>(); }
