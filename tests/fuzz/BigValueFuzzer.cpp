#include <cstring>

#include "Fuzzer.h"
#include "framework/values/BigValue.h"

void Fuzz(std::string_view input) {
    BigValue value;
    if (!BigValue::TryParse(input, value)) {
        Require(value.mainValue == 0);
        // Any bit pattern can come out of arithmetic, and must have a text.
        if (input.size() >= sizeof(double)) std::memcpy(&value.mainValue, input.data(), sizeof(double));
    }
    Require(!value.ToString().empty() && !value.ToShortString().empty() && !value.ToExactString().empty());
}
