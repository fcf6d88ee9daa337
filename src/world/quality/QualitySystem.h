#pragma once

#include <memory>

#include "engine/core/async/Task.h"
#include "framework/systems/Systems.h"

class AdaptiveRendering;
class GameQualitySettings;

// Picks the graphics level on the first start by trying levels out, and keeps the adaptive render scale running.
class QualitySystem : public GameSystem {
    REFLECTED(QualitySystem);

    QualitySystem();
    ~QualitySystem() override;

    void AwakeSystem() override;

    Ref<GameQualitySettings> QualitySettings() const { return _qualitySettings; }

    // For each start of play: the test if no level is saved yet, then a fresh adaptive loop in place of the last.
    Task<> StartBenchmark();
    virtual Task<> TryTestQuality();
    // Climbs from the default level while frames are fast, and steps down once if they are slow.
    Task<> TestQuality();
    // Tells the player, once, what the test chose.
    void TryShowToastFromQualityTest();

private:
    Task<float> MeasureLevel(int index);

    Ref<GameQualitySettings> _qualitySettings;
    std::unique_ptr<AdaptiveRendering> _adaptiveRendering;
    bool _didRunQualitySystemThisLaunch = false;
};
