#pragma once

#include "engine/scene/Component.h"
#include "world/figures/StageDancerAnimator.h"

class Button;
class HingedBody;
class Image;

// Turns a pictured mirror ball by sliding its facets along.
class DiscoBallAnimation : public Component {
    REFLECTED(DiscoBallAnimation);

private:
    void Update() override;
    void OnDestroy() override;
    void Show();

    Ref<Image> _discoBallMat;
    float _rotateSpeed = 1;
    float _offset = 0;
};

class WindTurbineView : public Component {
    REFLECTED(WindTurbineView);

private:
    void Start() override { _angles = _bladesRoot->LocalEulerAngles(); }
    void Update() override;

    Ref<SceneObject> _bladesRoot;
    // Degrees a second.
    Vector3 _rotationAxisSpeed;
    // Kept here, as angles read back from a rotation fold over at a quarter turn.
    Vector3 _angles;
};

// A hanging sign that swings when its button is pressed.
class MarrokSign : public Component {
    REFLECTED(MarrokSign);

    void ButtonClickHandler();

private:
    void OnEnable() override;
    void OnDisable() override { _click.Dispose(); }

    float _force = 0;
    Ref<SceneObject> _addForceTransform;
    Ref<HingedBody> _signRigidbody;
    Ref<Button> _connectedButton;
    Subscription _click;
};

// A figure that goes through its clips by itself, with no stage to tell it when.
class ManagerIdleAnimation : public StageDancerAnimator {
    REFLECTED(ManagerIdleAnimation);

private:
    void OnEnable() override;
};

// Marks an object that is only there to help with laying out a scene.
class DebugDisable : public Component {
    REFLECTED(DebugDisable);

private:
    void LateUpdate() override { Node().SetActive(false); }
};
