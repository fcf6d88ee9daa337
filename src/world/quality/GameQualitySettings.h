#pragma once

#include <string>
#include <vector>

#include "framework/settings/ASetting.h"

// One step of the graphics setting. What it costs to draw is the tier of the same number in content/render/quality.xml.
struct QualityLevel {
    REFLECTED_RECORD(QualityLevel);

    // What the save knows it by.
    std::string Name;
    std::string NameLocalizationKey = "Default quality";
    bool IsHighQuality = false;
    bool PropsEnabled = false;
    float Level = 0;
    int BlurResolution = 0;
};

struct GameQualityChangedGameEvent {
    QualityLevel NewQualityLevel;
    bool BatterySaverState = false;
};

// The graphics levels and the battery saver: what there is to choose, and what was chosen.
class GameQualitySettings : public ASetting {
    REFLECTED(GameQualitySettings);

    // Applies the saved choices.
    void Init() override;

    float LowFps() const { return _lowFps; }
    float HighFps() const { return _highFps; }
    float MinDpi() const { return _minDpi; }
    bool IsLowEnd() const;

    // Lowest first.
    const std::vector<QualityLevel>& AllQualityLevels() const { return _allQualityLevels; }
    const QualityLevel& DefaultQualityLevel() const;
    const QualityLevel& CurrentQualityLevel() const;
    bool IsQualityLevelSaved() const;
    bool CurrentBatterySaverState() const;

    // These apply, save and announce the choice. An index without a level throws, and changes nothing.
    void SetQuality(int index);
    void SetQuality(float level);
    void SetBatterySaver(bool saveBattery);

private:
    const QualityLevel* Find(const std::string& name) const;
    void Announce() const;

    float _lowFps = 25;
    float _highFps = 30;
    // In megabytes.
    int _recommendedMemorySize = 3072;
    float _minDpi = 180;
    std::vector<QualityLevel> _allQualityLevels;
    std::string _defaultQualityLevel;
};
