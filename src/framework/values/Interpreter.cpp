/*
 * Finds the addition or subtraction for a type known only at run time. For<T> wraps the typed
 * templates in functions on std::any, Supported holds one such pair per type, and both Get methods
 * search it through Find.
 */
#include "framework/values/Interpreter.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "framework/values/BigValue.h"

namespace Interpreter {
namespace {

struct Instructions {
    const std::type_info& type;
    AddInstruction add;
    SubstractInstruction substract;
};

template <class T>
constexpr Instructions For() {
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // constexpr. An operand that holds another type makes any_cast throw std::bad_any_cast.
    return {typeid(T), AddInstruction([](const std::any& left, const std::any& right) -> std::any {
                return AddInstruction::Add(std::any_cast<T>(left), std::any_cast<T>(right));
            }),
            SubstractInstruction([](const std::any& left, const std::any& right) -> std::any {
                return SubstractInstruction::Substract(std::any_cast<T>(left), std::any_cast<T>(right));
            })};
}

constexpr Instructions Supported[] = {For<std::int16_t>(),  For<std::int32_t>(),  For<std::int64_t>(),
                                      For<std::uint16_t>(), For<std::uint32_t>(), For<std::uint64_t>(),
                                      For<float>(),         For<double>(),        For<BigValue>()};

// The type must match exactly: an enumeration finds no entry, although Add itself accepts one.
const Instructions* Find(std::type_index type) {
    for (const Instructions& instructions : Supported)
        if (type == instructions.type) return &instructions;
    EngineLog::Error("Unreachable");
    return nullptr;
}

}  // namespace

// The pointer leads into the static table, so callers never free it.
const AddInstruction* AddInstruction::Get(std::type_index type) {
    const Instructions* found = Find(type);
    return found ? &found->add : nullptr;
}

const SubstractInstruction* SubstractInstruction::Get(std::type_index type) {
    const Instructions* found = Find(type);
    return found ? &found->substract : nullptr;
}

}  // namespace Interpreter
