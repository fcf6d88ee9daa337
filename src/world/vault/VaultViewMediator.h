#pragma once

#include "world/vault/AssemblyCraneMediator.h"

class BarTransportView;

struct VaultViewData : AssemblyCraneData {
    using AssemblyCraneData::AssemblyCraneData;

    Ref<BarTransportView> Bar;
};

// Gives the vault its building, and the way to the bar.
class VaultViewMediator : public AssemblyCraneMediator {
private:
    void SetMediatorData() override;
    float FramingHeight() const override;
};
