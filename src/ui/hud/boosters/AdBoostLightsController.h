#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Booster;
class Image;
class ParticleSystem;
class Text;

// One lamp of the boost popup.
class AdBoostPopupLight : public Component {
    REFLECTED(AdBoostPopupLight);

    bool IsOn() const { return _isOn; }
    void TurnOnOff(bool isOn);
    void SetBlinkState(float alpha);
    void RenewAnimation(float seconds);
    // Swells to `size` and back, taking that long each way.
    void SparkAnimation(float seconds, float size);

private:
    Ref<Image> _onImage;
    Ref<SceneObject> _container;
    Ref<ParticleSystem> _particle;
    bool _isOn = false;
};

using AdBoostPopupLights = std::vector<Ref<AdBoostPopupLight>>;

// The lamps of one booster level, from left to right.
struct AdBoostPopupLightsEntry {
    REFLECTED_RECORD(AdBoostPopupLightsEntry);

    AdBoostPopupLights lights;
    std::string renewJingle;
    Ref<Text> levelText;
    Ref<Text> timeBonusText;
};

// A row of lamps for each level of a booster. Rows beyond the booster's levels stay dark.
struct AdBoostLightsController {
    REFLECTED_RECORD(AdBoostLightsController);

    void RefreshTexts(const Booster& booster) const;
    // Lights the lamps of the time that is left.
    void RefreshLights(const Booster& booster, int currentLevel) const;

    // Empty for a level without a row.
    AdBoostPopupLights GetLightsForLevel(int level) const;
    std::string GetRenewJingleForLevel(int level) const;
    // Those that one more video would light.
    AdBoostPopupLights GetLightsForNextBoost(const Booster& booster, int currentLevel) const;
    const std::string& GetBlinkSound(bool isOn) const { return isOn ? lightsOnSound : lightsOffSound; }

    std::string lightRenewSound, lightsOnSound, lightsOffSound;
    std::vector<AdBoostPopupLightsEntry> entries;
};
