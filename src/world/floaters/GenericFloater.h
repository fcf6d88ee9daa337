#pragma once

#include <vector>

#include "world/floaters/CurrencyFloater.h"

// Sends up floaters of one template. Those still in the air when it goes are called back.
class GenericFloater {
public:
    GenericFloater(Ref<SceneObject> floatersParent, Ref<CurrencyFloater> prefab);
    GenericFloater(const GenericFloater&) = delete;
    ~GenericFloater() { Dispose(); }

    void Emit(const FloaterEmission& emission);
    void Dispose();

private:
    void Recycle(CurrencyFloater& instance);

    Ref<SceneObject> _floatersParent;
    Ref<CurrencyFloater> _prefab;
    std::vector<Ref<CurrencyFloater>> _inFlight;
};
