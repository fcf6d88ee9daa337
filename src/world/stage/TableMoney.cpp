/*
 * Picks one of five piles by comparing the money with rising powers of the line's unlock price,
 * then shows that pile alone.
 */
#include "world/stage/TableMoney.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"

DESCRIBE(TableMoney) { type.Base<Component>().Field("cash", &TableMoney::_cash); }

// With a price of 10, money of 10 gives 0, 50 gives 1, and everything above 10000 gives 4, the
// last.
int TableMoney::StageFor(BigValue unlockCost, BigValue money) {
    int stage = 0;
    while (stage < Stages - 1 && money > std::pow(unlockCost.mainValue, stage + 1)) ++stage;
    return stage;
}

void TableMoney::CalculateStage(const AssemblyElementId& id, BigValue money) {
    const AssemblySite& site =
        *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->GetAssemblySite(id.factoryIndex, true);
    SetStage(StageFor(site.SortedAssemblyLines().at(id.lineIndex)->UnlockCost.Value(), money));
}

// An index outside the list hides every pile.
void TableMoney::SetStage(int index) {
    for (int i = 0; i < std::ssize(_cash); ++i) _cash[i]->SetActive(i == index);
}
