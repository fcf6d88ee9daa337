/*
 * Computes a formula by asking the root for its value, which asks its operands in turn.
 * Subtraction and division have no nodes of their own: a-b is a sum with a negated operand, a/b a
 * product with a reciprocal. The tree links to const nodes, so a value is changed through the
 * parameter pointers kept in Expression.
 */
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The nodes of a formula's tree.
namespace Helvanta::Formula {

class IValue {
public:
    virtual ~IValue() = default;
    virtual double Value() const = 0;
};

using Node = std::shared_ptr<const IValue>;
using Nodes = std::vector<Node>;
using Function = std::function<double(std::span<const double> arguments)>;

class Number : public IValue {
public:
    explicit Number(double value = 0) : _value(value) {}
    double Value() const override { return _value; }
    void SetValue(double value) { _value = value; }

private:
    double _value;
};

// Reads as 0 until it is set. One object stands for a name throughout a formula.
class Parameter final : public Number {
public:
    explicit Parameter(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }

private:
    std::string _name;
};

class Operation : public IValue {
public:
    explicit Operation(Nodes operands) : _operands(std::move(operands)) {}

protected:
    // Unchecked: whoever builds the node must give it as many operands as its Value reads.
    double Operand(std::size_t index) const { return _operands[index]->Value(); }

    Nodes _operands;
};

struct OperationSum final : Operation {
    using Operation::Operation;
    double Value() const override;
};

struct OperationProduct final : Operation {
    using Operation::Operation;
    double Value() const override;
};

struct OperationNegate final : Operation {
    using Operation::Operation;
    double Value() const override { return -Operand(0); }
};

// Division by zero gives infinity or NaN, not an exception.
struct OperationReciprocal final : Operation {
    using Operation::Operation;
    double Value() const override { return 1 / Operand(0); }
};

struct OperationPower final : Operation {
    using Operation::Operation;
    double Value() const override;
};

// count@sides: the sum of that many rolls of 1 to sides.
struct OperationDiceRoll final : Operation {
    using Operation::Operation;
    double Value() const override;
};

// count#sides: the sum of that many rolls of 0 to sides - 1.
struct OperationZeroBiasRoll final : Operation {
    using Operation::Operation;
    double Value() const override;
};

// Doubles as a function's argument list; as a plain value it counts as its first entry, so 1,2 is
// 1.
struct MultiParameterList final : Operation {
    using Operation::Operation;
    double Value() const override { return _operands.empty() ? 0 : Operand(0); }
    const Nodes& Parameters() const { return _operands; }
};

class CustomFunction final : public Operation {
public:
    // The base has already taken the parameters, so the buffer is sized from _operands.
    CustomFunction(Function function, Nodes parameters)
        : Operation(std::move(parameters)), _function(std::move(function)), _arguments(_operands.size()) {}
    double Value() const override;

private:
    Function _function;
    // Kept, so that evaluating allocates nothing.
    mutable std::vector<double> _arguments;
};

}  // namespace Helvanta::Formula
