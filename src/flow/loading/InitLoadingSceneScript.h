#pragma once

#include "engine/core/async/Task.h"
#include "engine/scene/Component.h"

class Slider;
class Text;

// Runs the first scene, which shows the title while the main scene is read. Each of its widgets may be missing.
class InitLoadingSceneScript : public Component {
    REFLECTED(InitLoadingSceneScript);

private:
    void Awake() override;
    void Start() override;

    Task<> LoadMainScene();
    void ShowProgress(float fraction);

    Ref<Slider> _progressBar;
    Ref<Text> _progressText;
    Ref<Text> _progressLabel;
};

// Starts the game flow once the main scene's systems are awake, and goes.
class GameInitScript : public Component {
    REFLECTED(GameInitScript);

private:
    void Start() override;
};
