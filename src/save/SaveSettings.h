#pragma once

#include <string>
#include <vector>

#include "framework/settings/GameSettings.h"
#include "save/LocalEditorSaveConfig.h"
#include "save/PlayerPrefSaveConfig.h"
#include "save/SaveConverterConfig.h"

// Which save slot is in use, the local store, and the chain that brings old saves up to date.
class SaveSettings : public ASetting {
    REFLECTED(SaveSettings);

    static constexpr bool UseRemoteSave = true;
    static constexpr const char* DefaultSaveId = "vh";

    // The local store; its index is read on first use.
    PlayerPrefSaveConfig& PrefsSaveConfiguration();
    LocalEditorSaveConfig& GetLocalEditorSaveConfig() { return _localEditorSaveConfig; }

    // The ids of the named save slots.
    std::vector<std::string> Saves();
    void SetSaves(const std::vector<std::string>& saves);
    void AddSave(const std::string& saveId);
    void RemoveSave(const std::string& saveId);

    // Goes in front of the keys that belong to a slot, and names the slot's index.
    std::string SaveGameId = DefaultSaveId;
    // Whether the index has been read.
    bool Loaded = false;
    SaveConverterConfig saveConverter;

private:
    PlayerPrefSaveConfig _prefsSaveConfiguration{*this};
    LocalEditorSaveConfig _localEditorSaveConfig;
};

// Short for the local store of the running game.
PlayerPrefSaveConfig& LocalSaveStore();
