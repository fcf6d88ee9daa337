#pragma once

#include "engine/ui/Image.h"
#include "ui/widgets/ModelBindedList.h"

class Slider;

// A progress bar cut into one tile for each step. The kit's <tiledslider> is one.
class TiledSlider : public Component {
    REFLECTED(TiledSlider);

    void SetMax(int max);
    void SetValue(int value);
    const Template<Image>& DividerPrefab();

private:
    void RefreshColor();

    Ref<Slider> _slider;
    Ref<Image> _fillImage;
    Color _defaultColor{1, 1, 1, 1};
    Color _fullColor{0, 1, 0, 1};
    Ref<SceneObject> _dividersParent;
    std::string _dividerPrefabName = "TopHudSliderDivider";

    ModelBindedList<int, Image> _dividersList;
    Template<Image> _dividerPrefab;
};
