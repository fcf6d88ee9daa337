#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sdk/core/formula/ExpressionNodes.h"

namespace Helvanta {

// A parsed formula: its tree, and the parameters that the tree reads. ExpressionParser makes it.
class Expression {
public:
    double Value() const { return ExpressionTree->Value(); }
    // The values of a comma-separated formula; empty for any other.
    std::vector<double> MultiValue() const;

    // Calls that set the named parameters from their arguments and evaluate. They share the tree with this object.
    // Names that the formula does not use are skipped, and so is the excess of the longer list.
    std::function<double(std::span<const double>)> ToDelegate(std::span<const std::string> names) const;
    std::function<std::vector<double>(std::span<const double>)> ToMultiResultDelegate(
        std::span<const std::string> names) const;

    std::map<std::string, std::shared_ptr<Formula::Parameter>, std::less<>> Parameters;
    Formula::Node ExpressionTree;
};

}  // namespace Helvanta
