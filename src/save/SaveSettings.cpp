/*
 * Gives access to the local store, whose index it loads on the first request, and keeps the list
 * of slot ids in that same store. Changes to the list read it whole and save it whole, and wait
 * for the store's next write to reach the disk.
 */
#include "save/SaveSettings.h"

#include <algorithm>

namespace {
// The bare name, without a save id, so the list is the same whichever slot is in use.
std::string SavesKey() { return std::string(PrefsKeys::Name(PrefsKeysEnum::Saves)); }
}  // namespace

DESCRIBE(SaveSettings) { type.Base<ASetting>().Field("SaveGameId", &SaveSettings::SaveGameId); }

PlayerPrefSaveConfig& LocalSaveStore() { return GameSettings::GetSetting<SaveSettings>()->PrefsSaveConfiguration(); }

PlayerPrefSaveConfig& SaveSettings::PrefsSaveConfiguration() {
    if (!Loaded) _prefsSaveConfiguration.LoadKeySet();
    return _prefsSaveConfiguration;
}

std::vector<std::string> SaveSettings::Saves() {
    std::vector<std::string> saves;
    PrefsSaveConfiguration().Load(SavesKey(), saves);
    return saves;
}

void SaveSettings::SetSaves(const std::vector<std::string>& saves) {
    PrefsSaveConfiguration().Save(SavesKey(), PrefsTypeEnum::Setting, saves);
}

void SaveSettings::AddSave(const std::string& saveId) {
    std::vector<std::string> saves = Saves();
    saves.push_back(saveId);
    SetSaves(saves);
}

// Removes the first match only, while AddSave does not check for duplicates. An unknown id leaves
// the list as it was.
void SaveSettings::RemoveSave(const std::string& saveId) {
    std::vector<std::string> saves = Saves();
    if (const auto found = std::ranges::find(saves, saveId); found != saves.end()) saves.erase(found);
    SetSaves(saves);
}
