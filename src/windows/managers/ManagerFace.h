#pragma once

#include "engine/scene/Component.h"
#include "windows/managers/ManagerViewData.h"

class Image;
class Slider;
class Text;

// A bar of cards held against cards needed, which changes its tone when there are enough.
class ProgressBar : public Component {
    REFLECTED(ProgressBar);

    void Set(int max, int current);

private:
    Ref<Slider> _cardsSlider;
    Ref<Image> _sliderFill;
    Ref<Text> _cardsLabel;
    std::string _sliderFull = "green";
    std::string _sliderNotFull = "blue";
};

// The parts that every card, panel and popup of a manager is made of. A template names those it has.
class ManagerFace : public Component {
    REFLECTED(ManagerFace);

    void Show(const ManagerViewData& manager);
    const Ref<Image>& UpgradeArrow() const { return _upgradeArrow; }

private:
    void ShowIcons(const ManagerViewData& manager);
    void ShowBackground(const ManagerViewData& manager);
    void ShowTexts(const ManagerViewData& manager);

    Ref<Image> _avatar;
    Ref<Image> _bonusIcon;
    // Only a manager of one element has both: for the others the factory icon shows the type.
    Ref<Image> _typeIcon;
    Ref<Image> _factoryIcon;
    Ref<Image> _cardIcon;

    // By rarity: a frame sprite, a shape that takes the tone, a tinted image, and a backdrop with its pattern.
    Ref<Image> _frame;
    Ref<Image> _toned;
    Ref<Image> _tinted;
    Ref<Image> _background;
    Ref<Image> _pattern;

    Ref<Text> _name;
    Ref<Text> _scope;
    Ref<Text> _description;
    Ref<Text> _rarity;
    Ref<Text> _level;
    // Shown once hired.
    Ref<SceneObject> _levelObject;
    Ref<ProgressBar> _progressBar;
    Ref<Image> _upgradeArrow;
};
