/*
 * Describes both coefficient records to the reflection system by field name; the arithmetic on
 * them is inline in the header.
 */
#include "economy/calculators/SequenceCoeffs.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(GeometricSequenceCoeffs) {
    type.Field("initialValue", &GeometricSequenceCoeffs::initialValue)
        .Field("geometricCoef", &GeometricSequenceCoeffs::geometricCoef);
}

DESCRIBE(LinearSequenceCoeffs) {
    type.Field("initialValue", &LinearSequenceCoeffs::initialValue)
        .Field("linearCoef", &LinearSequenceCoeffs::linearCoef);
}
