/*
 * Applies the graphics level and the battery saver, stores them in the save and announces them as
 * one event. The choices are not kept in fields: the getters read the save each time, so a setter
 * has to save before it calls Announce, which reads both back. The save knows a level by its name,
 * while the renderer is given its index.
 */
#include "world/quality/GameQualitySettings.h"

#include "engine/app/Application.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/RenderQuality.h"
#include "framework/events/EventsManager.h"
#include "save/SaveSystem.h"

namespace {
constexpr int SavingFrameRate = 30;
constexpr int FullFrameRate = 60;

std::string SavedLevelName() { return Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::QualityLevel); }
}  // namespace

DESCRIBE(QualityLevel) {
    type.Field("Name", &QualityLevel::Name)
        .Field("NameLocalizationKey", &QualityLevel::NameLocalizationKey)
        .Field("IsHighQuality", &QualityLevel::IsHighQuality)
        .Field("PropsEnabled", &QualityLevel::PropsEnabled)
        .Field("Level", &QualityLevel::Level)
        .Field("BlurResolution", &QualityLevel::BlurResolution);
}

DESCRIBE(GameQualitySettings) {
    type.Base<ASetting>()
        .Field("lowFps", &GameQualitySettings::_lowFps)
        .Field("highFps", &GameQualitySettings::_highFps)
        .Field("recommendedMemorySize", &GameQualitySettings::_recommendedMemorySize)
        .Field("minDpi", &GameQualitySettings::_minDpi)
        .Field("allQualityLevels", &GameQualitySettings::_allQualityLevels)
        .Field("defaultQualityLevel", &GameQualitySettings::_defaultQualityLevel);
}

void GameQualitySettings::Init() {
    SetBatterySaver(CurrentBatterySaverState());
    // Without a saved level none is set here, because setting one would save it and
    // IsQualityLevelSaved could no longer tell that nothing was chosen. Level is used as an index,
    // so it has to match the entry's place in the list.
    if (IsQualityLevelSaved()) SetQuality(CurrentQualityLevel().Level);
}

bool GameQualitySettings::IsLowEnd() const { return Application::SystemMemoryMegabytes() < _recommendedMemorySize; }

const QualityLevel* GameQualitySettings::Find(const std::string& name) const {
    const auto found = std::ranges::find(_allQualityLevels, name, &QualityLevel::Name);
    return found == _allQualityLevels.end() ? nullptr : &*found;
}

const QualityLevel& GameQualitySettings::DefaultQualityLevel() const {
    if (const QualityLevel* level = Find(_defaultQualityLevel)) return *level;
    throw DataError("There is no quality level \"" + _defaultQualityLevel + "\"");
}

const QualityLevel& GameQualitySettings::CurrentQualityLevel() const {
    const QualityLevel* saved = Find(SavedLevelName());
    // A saved name that matches no entry falls back to the default level.
    return saved ? *saved : DefaultQualityLevel();
}

// Asks only whether a name is stored, not whether a level of that name still exists.
bool GameQualitySettings::IsQualityLevelSaved() const { return !SavedLevelName().empty(); }

bool GameQualitySettings::CurrentBatterySaverState() const {
    return Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::BatterySaver, 1) == 1;
}

void GameQualitySettings::SetQuality(int index) {
    // The lookup comes before the renderer and the save are touched. A negative index becomes a
    // huge unsigned one and throws as well.
    const QualityLevel& level = _allQualityLevels.at(index);
    RenderQuality::SetLevel(index);
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::QualityLevel, PrefsTypeEnum::Setting, level.Name);
    Announce();
}

// The fraction is cut off, so 1.9 selects level 1.
void GameQualitySettings::SetQuality(float level) { SetQuality(static_cast<int>(level)); }

void GameQualitySettings::SetBatterySaver(bool saveBattery) {
    Application::SetTargetFrameRate(saveBattery ? SavingFrameRate : FullFrameRate);
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::BatterySaver, PrefsTypeEnum::Setting, saveBattery ? 1 : 0);
    Announce();
}

void GameQualitySettings::Announce() const {
    // Looking up the current level throws if neither the saved nor the default name is found, so
    // changing the battery saver needs a valid level too.
    EventsManager::SendEvent(GameQualityChangedGameEvent{CurrentQualityLevel(), CurrentBatterySaverState()});
}
