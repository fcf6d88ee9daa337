/*
 * Registers both bounds of RangeInt under their names, marked as saved.
 */
#include "framework/values/RangeInt.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(RangeInt) { type.Field("startValue", &RangeInt::start).Saved().Field("endValue", &RangeInt::end).Saved(); }
