#pragma once

#include <string>

// Ids that stand for a right (a device's claim on its cloud save) come from the system's secure random source.
namespace Helvanta::DataPoints::SecureRandom {

// 32 lower-case hexadecimal digits in groups of 8-4-4-4-12, of version 4.
std::string Guid();

}  // namespace Helvanta::DataPoints::SecureRandom
