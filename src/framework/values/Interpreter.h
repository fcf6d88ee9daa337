#pragma once

#include <any>
#include <string>
#include <type_traits>
#include <typeindex>

// Addition and subtraction for generic counters, such as an objective's progress. Integers wrap around.
namespace Interpreter {

namespace Detail {
// Enumerations count as their integer, and integers are worked on unsigned, where wrapping is defined.
template <class T>
constexpr auto Operand(T value) {
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return static_cast<std::make_unsigned_t<T>>(value);
    else
        return value;
}
}  // namespace Detail

// One operation on two values of a type that is known only at run time.
class Instruction {
public:
    using Operation = std::any (*)(const std::any&, const std::any&);
    constexpr explicit Instruction(Operation operation) : _operation(operation) {}

protected:
    Operation _operation;
};

class AddInstruction : Instruction {
public:
    using Instruction::Instruction;

    template <class T>
    static constexpr T Add(T left, T right) {
        return static_cast<T>(Detail::Operand(left) + Detail::Operand(right));
    }

    // For integers of 16 to 64 bits, float, double and BigValue; any other type is logged and gives null.
    static const AddInstruction* Get(std::type_index type);
    std::any AddBoxed(const std::any& left, const std::any& right) const { return _operation(left, right); }
    std::string ToString() const { return "Add()"; }
};

class SubstractInstruction : Instruction {
public:
    using Instruction::Instruction;

    template <class T>
    static constexpr T Substract(T left, T right) {
        return static_cast<T>(Detail::Operand(left) - Detail::Operand(right));
    }

    static const SubstractInstruction* Get(std::type_index type);
    std::any SubstractBoxed(const std::any& left, const std::any& right) const { return _operation(left, right); }
    std::string ToString() const { return "Substract()"; }
};

// A named counter that `+` raises. The result carries no name.
template <class T>
struct Param {
    explicit Param(T count) : cnt(count) {}
    friend Param operator+(const Param& a, const Param& b) { return Param(AddInstruction::Add(a.cnt, b.cnt)); }

    std::string param_name;
    T cnt;
};

// A named counter that `+` counts down.
template <class T>
struct SubstractParam {
    explicit SubstractParam(T count) : cnt(count) {}
    friend SubstractParam operator+(const SubstractParam& a, const SubstractParam& b) {
        return SubstractParam(SubstractInstruction::Substract(a.cnt, b.cnt));
    }

    std::string param_name;
    T cnt;
};

}  // namespace Interpreter
