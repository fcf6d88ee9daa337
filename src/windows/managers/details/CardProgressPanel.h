#pragma once

#include "economy/managers/ManagerId.h"
#include "engine/scene/Component.h"

class LocalizedLabel;
class Slider;

// How many more cards a promotion needs, or that there are enough.
class CardProgressPanel : public Component {
    REFLECTED(CardProgressPanel);

    // The text shows a card of that rarity.
    void SetValues(int currentValue, int maxValue, ManagerRarity rarity);
    // The ghost bar runs ahead by the cards about to be gained.
    void SetGhostSliderValue(int added);

private:
    Ref<SceneObject> _progressObject;
    Ref<Slider> _progressSlider;
    Ref<Slider> _ghostProgressSlider;
    Ref<LocalizedLabel> _progressRemainingLabel;
    Ref<LocalizedLabel> _progressCollectedLabel;
    Ref<SceneObject> _completedObject;
    Ref<LocalizedLabel> _completedCollectedLabel;
    // Of the card in the text: per cent, and units above the line.
    int _cardSize = 135;
    int _cardVOffset = 5;
};
