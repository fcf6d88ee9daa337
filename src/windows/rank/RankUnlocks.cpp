/*
 * Answers what a rank unlocks by scanning the company's sites and manager configs afresh on each
 * call, keeping nothing in between.
 */
#include "windows/rank/RankUnlocks.h"

#include <algorithm>

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"

const AssemblyLine* RankUnlocks::FirstLine(const AssemblyCompany& company, int rank) {
    // Sites go in the company's order and lines in each site's sorted order, so where several
    // share the rank the earliest wins.
    for (const auto& site : company.AssemblySites())
        for (const AssemblyLine* line : site->SortedAssemblyLines())
            if (line->UnlockPrestige == rank) return line;
    return nullptr;
}

bool RankUnlocks::AnyManager(const AssemblyCompany& company, int rank) {
    return std::ranges::any_of(company.GetAllManagerConfigs(),
                               [rank](const auto& config) { return config->Rank == rank; });
}
