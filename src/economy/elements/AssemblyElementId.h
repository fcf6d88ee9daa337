#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/reflection/Enum.h"

enum class ManagerScope { Company = 0, Factory = 1, Assembly = 2 };
DESCRIBE_ENUM(ManagerScope, Company, Factory, Assembly);

enum class AssemblyType : std::uint8_t { Line = 0, Train = 1, Crane = 2 };
DESCRIBE_ENUM(AssemblyType, Line, Train, Crane);

// The address of anything that can be upgraded, staffed or counted: a company, a site, a line, a train or the cranes.
// A plain value. Equality ignores the fields that the scope does not use.
struct AssemblyElementId {
    REFLECTED_RECORD(AssemblyElementId);

    static AssemblyElementId EmptyId() { return {}; }
    static AssemblyElementId OfCompany(std::string company);
    static AssemblyElementId OfSite(std::string company, int site);
    static AssemblyElementId OfLine(std::string company, int site, int line);
    static AssemblyElementId OfTrain(std::string company, int site);
    static AssemblyElementId OfCrane(std::string company, int site);

    // The site and the company that this element belongs to.
    AssemblyElementId SiteId() const { return OfSite(company, factoryIndex); }
    AssemblyElementId CompanyId() const { return OfCompany(company); }

    bool IsAssemblyScope() const { return scope == ManagerScope::Assembly; }
    bool IsFactoryScope() const { return scope != ManagerScope::Company; }
    bool IsAssemblyLineType() const { return IsAssemblyScope() && assemblyType == AssemblyType::Line; }
    bool IsValid() const;
    // Whether the company's template has such an element.
    bool AssemblyIdExists() const;

    // "C:MainComp_S:Assembly_F:0_AT:Line_L:3": the key of the element's statistics.
    std::string ToString() const;
    // The name the player reads.
    std::string GetLocalizedDesc() const;

    bool operator==(const AssemblyElementId& other) const;
    // By company, site, scope, type and line, whatever the scope.
    int CompareTo(const AssemblyElementId& other) const;
    std::size_t GetHashCode() const;

    std::string company;
    ManagerScope scope = ManagerScope::Company;
    int factoryIndex = 0;
    AssemblyType assemblyType = AssemblyType::Line;
    int lineIndex = 0;
};

template <>
struct std::hash<AssemblyElementId> {
    std::size_t operator()(const AssemblyElementId& id) const { return id.GetHashCode(); }
};
