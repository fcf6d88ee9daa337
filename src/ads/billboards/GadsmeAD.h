#pragma once

#include "engine/scene/Component.h"
#include "framework/events/GameEvent.h"

class BillboardPlacement;

// A billboard in the club, as the billboard system sees it.
class IGadsmeAD {
public:
    virtual ~IGadsmeAD() = default;
    virtual void ToggleVisibility(bool isVisible) = 0;
};

// A billboard on a wall of the club. It tells the billboard system when it comes and goes, and shows its banner when
// the system says so.
class GadsmeAD : public Component, public IGadsmeAD {
    REFLECTED(GadsmeAD);

    void ToggleVisibility(bool isVisible) override;

private:
    void Awake() override;
    void OnDestroy() override;

    Ref<SceneObject> _banner;
    // The network's placement on the billboard, set up by the scene.
    Ref<BillboardPlacement> _placement;
};

struct GadsmeAdInstantiatedGameEvent : GameEvent {
    Ref<GadsmeAD> GadsmeAD;
};

struct GadsmeAdDestroyedGameEvent : GameEvent {
    Ref<GadsmeAD> GadsmeAD;
};

// One billboard impression. The analytics count impressions into impressionCount; the system leaves it at 0.
struct GadsmeAdImpressionGameEvent : GameEvent {
    std::string countryCode;
    std::string currency;
    double netRevenue = 0;
    int impressionCount = 0;
};
