#pragma once

class AssemblyCompany;
class AssemblyLine;

// What reaching a rank brings.
namespace RankUnlocks {

// Null when the rank brings no line.
const AssemblyLine* FirstLine(const AssemblyCompany& company, int rank);
bool AnyManager(const AssemblyCompany& company, int rank);

}  // namespace RankUnlocks
