/*
 * Binds names to parameters once, when a delegate is made, so that a call just writes the
 * arguments and evaluates. The parameters are shared with the formula's tree: calls of delegates
 * from one formula overwrite each other's values and must not overlap.
 */
#include "sdk/core/formula/Expression.h"

namespace Helvanta {
namespace {

// One entry per name; null where the formula does not use it.
using Slots = std::vector<std::shared_ptr<Formula::Parameter>>;

Slots SlotsFor(const Expression& expression, std::span<const std::string> names) {
    Slots slots;
    for (const std::string& name : names) {
        const auto found = expression.Parameters.find(name);
        slots.push_back(found == expression.Parameters.end() ? nullptr : found->second);
    }
    return slots;
}

void Assign(const Slots& slots, std::span<const double> arguments) {
    // With fewer arguments than slots, the remaining parameters keep the values they had.
    for (std::size_t i = 0; i < std::min(slots.size(), arguments.size()); ++i) {
        if (slots[i]) slots[i]->SetValue(arguments[i]);
    }
}

}  // namespace

std::vector<double> Expression::MultiValue() const {
    std::vector<double> values;
    if (const auto* list = dynamic_cast<const Formula::MultiParameterList*>(ExpressionTree.get())) {
        for (const Formula::Node& node : list->Parameters()) values.push_back(node->Value());
    }
    return values;
}

std::function<double(std::span<const double>)> Expression::ToDelegate(std::span<const std::string> names) const {
    // Holding the tree lets the delegate outlive this object.
    return [tree = ExpressionTree, slots = SlotsFor(*this, names)](std::span<const double> arguments) {
        Assign(slots, arguments);
        return tree->Value();
    };
}

std::function<std::vector<double>(std::span<const double>)> Expression::ToMultiResultDelegate(
    std::span<const std::string> names) const {
    // Copies the map and the pointers, not the nodes.
    return [expression = *this, slots = SlotsFor(*this, names)](std::span<const double> arguments) {
        Assign(slots, arguments);
        return expression.MultiValue();
    };
}

}  // namespace Helvanta
