/*
 * Turns a booster's remaining time into rows of lit lamps, one row for each level, and writes the
 * level names and time bonuses beside them. RefreshLights decides which lamps are lit, and each
 * lamp remembers the result. GetLightsForNextBoost reads that memory back, so RefreshLights has to
 * run first for its answer to match the time left.
 */
#include "ui/hud/boosters/AdBoostLightsController.h"

#include "economy/boosters/Booster.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localize.h"

DESCRIBE(AdBoostPopupLight) {
    type.Base<Component>()
        .Field("onImage", &AdBoostPopupLight::_onImage)
        .Field("container", &AdBoostPopupLight::_container)
        .Field("particle", &AdBoostPopupLight::_particle);
}

DESCRIBE(AdBoostPopupLightsEntry) {
    type.Field("lights", &AdBoostPopupLightsEntry::lights)
        .Field("renewJingle", &AdBoostPopupLightsEntry::renewJingle)
        .Field("levelText", &AdBoostPopupLightsEntry::levelText)
        .Field("timeBonusText", &AdBoostPopupLightsEntry::timeBonusText);
}

DESCRIBE(AdBoostLightsController) {
    type.Field("lightRenewSound", &AdBoostLightsController::lightRenewSound)
        .Field("lightsOnSound", &AdBoostLightsController::lightsOnSound)
        .Field("lightsOffSound", &AdBoostLightsController::lightsOffSound)
        .Field("entries", &AdBoostLightsController::entries);
}

void AdBoostPopupLight::TurnOnOff(bool isOn) {
    _isOn = isOn;
    SetBlinkState(isOn ? 1 : 0);
}

// Changes only the image's alpha and leaves _isOn alone, so a lamp in mid-blink still counts as on
// or off in GetLightsForNextBoost.
void AdBoostPopupLight::SetBlinkState(float alpha) { _onImage->SetColor(Color::White().WithAlpha(alpha)); }

void AdBoostPopupLight::RenewAnimation(float seconds) { ObjectTweens::Fade(*_onImage, 1, seconds); }

void AdBoostPopupLight::SparkAnimation(float seconds, float size) {
    // Ends the tweens still running on the container, so that two of them do not pull at its
    // scale. The new swell starts from whatever size the lamp has at that moment.
    ObjectTweens::Kill(_container);
    Tweens::Sequence(*_container)
        .Append(ObjectTweens::Scale(_container, size, seconds))
        .Append(ObjectTweens::Scale(_container, 1.f, seconds));
    if (_particle) _particle->Play();
}

void AdBoostLightsController::RefreshTexts(const Booster& booster) const {
    // Stops at the shorter of rows and tiers, so a row beyond the top tier keeps the text it had.
    for (int level = 0; level < std::min<int>(std::ssize(entries), booster.BoosterMaxTier()); ++level) {
        const AdBoostPopupLightsEntry& entry = entries[level];
        const TimeSpan length = booster.LevelTimeMax(level);
        // The cast drops the fraction: 90 minutes reads +1h, while 45 minutes gives 0 hours and
        // reads +45m.
        const int hours = static_cast<int>(length.TotalHours());
        entry.levelText->SetText(Strings::Format("{0} {1}", Localize::Text("level_btn"), level + 1));
        entry.timeBonusText->SetText(hours >= 1 ? Strings::Format("+{0}h", hours)
                                                : Strings::Format("+{0}m", length.Minutes()));
    }
}

void AdBoostLightsController::RefreshLights(const Booster& booster, int currentLevel) const {
    const auto share = static_cast<float>(booster.CurrentLevelTimeLeft().TotalMinutes() /
                                          booster.CurrentLevelTimeMax().TotalMinutes());
    for (int level = 0; level < std::ssize(entries); ++level) {
        const AdBoostPopupLights& lights = entries[level].lights;
        const float lit = level == currentLevel ? share : level < currentLevel ? 1 : 0;
        // Rounds up, so that any time left keeps at least one lamp lit. With 10 lamps and a share
        // of 0.25, 2.5 becomes 3 and lamps 0 to 2 light up.
        const float count = std::ceil(lit * static_cast<float>(lights.size()));
        for (std::size_t i = 0; i < lights.size(); ++i) lights[i]->TurnOnOff(static_cast<float>(i) < count);
    }
}

AdBoostPopupLights AdBoostLightsController::GetLightsForLevel(int level) const {
    // Only the upper end is checked, so the level must not be negative.
    return level < std::ssize(entries) ? entries[level].lights : AdBoostPopupLights();
}

std::string AdBoostLightsController::GetRenewJingleForLevel(int level) const {
    return level < std::ssize(entries) ? entries[level].renewJingle : "";
}

AdBoostPopupLights AdBoostLightsController::GetLightsForNextBoost(const Booster& booster, int currentLevel) const {
    // A booster at rest has no level in progress, so the whole first row is the answer, whatever
    // currentLevel says.
    if (!booster.IsActive()) return GetLightsForLevel(0);
    AdBoostPopupLights lights = GetLightsForLevel(currentLevel);
    // Works on a copy of the row, which itself stays whole. With 3 of 10 lamps lit, 7 remain here.
    std::erase_if(lights, [](const Ref<AdBoostPopupLight>& light) { return light->IsOn(); });
    if (currentLevel + 1 < booster.BoosterMaxTier())
        std::ranges::copy(GetLightsForLevel(currentLevel + 1), std::back_inserter(lights));
    return lights;
}
