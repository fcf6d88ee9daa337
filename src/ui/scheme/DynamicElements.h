#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "ui/scheme/DynamicElement.h"

// These six set one property of the image, text or renderer on their own object.

class DynamicImageColor : public DynamicElement {
    REFLECTED(DynamicImageColor);

private:
    void UpdateElement(const UIWindowContainer& container) override;
};

class DynamicTMPColor : public DynamicElement {
    REFLECTED(DynamicTMPColor);

private:
    void UpdateElement(const UIWindowContainer& container) override;
};

class DynamicSprite : public DynamicElement {
    REFLECTED(DynamicSprite);

private:
    void UpdateElement(const UIWindowContainer& container) override;
};

class DynamicTMPMaterial : public DynamicElement {
    REFLECTED(DynamicTMPMaterial);

private:
    void UpdateElement(const UIWindowContainer& container) override;
};

class DynamicTMPSpriteAsset : public DynamicElement {
    REFLECTED(DynamicTMPSpriteAsset);

private:
    void UpdateElement(const UIWindowContainer& container) override;
};

class DynamicMaterial : public DynamicElement {
    REFLECTED(DynamicMaterial);

private:
    void UpdateElement(const UIWindowContainer& container) override;
};

// Shows or hides another object. A flag that the scheme lacks is off.
class DynamicActive : public DynamicElement {
    REFLECTED(DynamicActive);

protected:
    void UpdateElement(const UIWindowContainer& container) override;

    Ref<SceneObject> _target;
};

// The same for particles, which also go when the player lowers the quality.
class DynamicParticle : public DynamicActive {
    REFLECTED(DynamicParticle);

private:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateElement(const UIWindowContainer& container) override;

    bool _isEventUseParticles = false;
    Subscription _qualityChanges;
};

// The base of those that choose among several sprites, which may differ in size.
class DynamicSpriteChoice : public DynamicElement {
    REFLECTED(DynamicSpriteChoice);

protected:
    void Show(const Sprite& sprite);

private:
    bool _useSpritePivot = false;
    bool _useNativeSize = false;
};

// One of several of the scheme's sprites. Without any ids it keeps its own.
class DynamicSpriteRandom : public DynamicSpriteChoice {
    REFLECTED(DynamicSpriteRandom);

private:
    void UpdateElement(const UIWindowContainer& container) override;

    std::vector<int> _ids;
};

// Goes by the company's name and a table of its own, not by the scheme.
class DynamicSpriteSelect : public DynamicSpriteChoice {
    REFLECTED(DynamicSpriteSelect);

    struct Data {
        REFLECTED_RECORD(Data);

        std::string company;
        Sprite sprite;
        Vector3 rotation{};
    };

private:
    void UpdateElement(const UIWindowContainer& container) override;

    std::vector<Data> _data;
};
