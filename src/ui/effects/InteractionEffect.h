#pragma once

#include <string>

#include "engine/scene/Component.h"

class RaycastDispatcher;

// How something in the world shows that it can be tapped, or was.
class InteractionEffect : public Component {
    REFLECTED(InteractionEffect);

protected:
    virtual void OnInteraction() {}
    virtual void SetIsInteractive(bool) {}

private:
    void OnEnable() override;
    void OnDisable() override { _disposables.Clear(); }

    Ref<RaycastDispatcher> _dispatcher;
    DisposableGroup _disposables;
};

class SoundInteractionEffect : public InteractionEffect {
    REFLECTED(SoundInteractionEffect);

private:
    void OnInteraction() override;

    std::string _interactionSound = "button_click";
};

// Shows an outline while a tap would count.
class TapInteractionEffect : public InteractionEffect {
    REFLECTED(TapInteractionEffect);

private:
    void SetIsInteractive(bool interactive) override;

    Ref<SceneObject> _outlineObject;
};
