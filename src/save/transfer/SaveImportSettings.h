#pragma once

#include <string>

#include "framework/settings/ASetting.h"

// Lets a developer load a player's exported save into their own build, or export their own.
class SaveImportSettings : public ASetting {
    REFLECTED(SaveImportSettings);

    // Replaces the local save by the file, packed or plain; the cloud is left alone. Unless all of the file is sound,
    // it throws and changes nothing.
    void Import();
    bool Export() const;

    std::string filePath;
    // The unpacked text of the last import.
    std::string output;
};
