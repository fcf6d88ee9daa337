#pragma once

#include <string>
#include <vector>

#include "economy/elements/AssemblyElementId.h"
#include "engine/render/Sprite.h"

class AssemblyCompany;
class AssemblyElement;
class AssemblyLine;
class IconsSettings;
struct MissionDto;
enum class ProductionTypeEnum;

// Finds, names and pictures the things that objectives are about, in the company being played.
namespace ObjectiveTargets {

// From a row of the balance. A product that the company lacks is logged after `failure`, and kept as its number.
AssemblyElementId ElementOf(const std::string& company, const MissionDto& dto, ManagerScope scope);
ProductionTypeEnum ProductOf(const std::string& company, const MissionDto& dto, std::string_view failure);
// The whole part of a target, within the range of an int.
int WholeTarget(double target);

// Null while no company is loaded.
AssemblyCompany* Company();
bool IsAnySubscriptionActive();
// These throw when there is no such thing.
AssemblyElement& Element(const AssemblyElementId& id);
AssemblyLine& Line(const AssemblyElementId& id);
std::vector<AssemblyLine*> LinesOf(ProductionTypeEnum product);
// The product of a line; empty for any other id.
std::string ProductionTypeString(const AssemblyElementId& id);

std::string ProductName(ProductionTypeEnum product);
std::string FactoryName(const std::string& company, int factoryIndex);

// The main company's while none is loaded.
const IconsSettings& Icons();
Sprite ProductIcon(ProductionTypeEnum product);
// Of a line, a train or the cranes; a site; or the company.
Sprite ElementIcon(const AssemblyElementId& id);

}  // namespace ObjectiveTargets
