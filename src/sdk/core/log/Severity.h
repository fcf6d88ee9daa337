/*
 * One bit for each severity, so that filters can combine them: Warning | Error is 6.
 */
#pragma once

#include "engine/core/reflection/Enum.h"

namespace Helvanta {

enum class Severity { None = 0, Info = 1, Warning = 2, Error = 4, All = 7 };
DESCRIBE_ENUM(Severity, None, Info, Warning, Error, All);
FLAG_OPERATORS(Severity);

}  // namespace Helvanta
