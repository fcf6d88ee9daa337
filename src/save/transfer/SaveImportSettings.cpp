#include "save/transfer/SaveImportSettings.h"

#include "engine/core/Strings.h"
#include "framework/systems/Systems.h"
#include "save/SaveSettings.h"
#include "save/transfer/FileManager.h"
#include "save/transfer/SaveConverters.h"
#include "save/transfer/SaveExportSystem.h"

namespace {

using PendingWrite = std::function<void(PlayerPrefSaveConfig&)>;

template <class Number>
Number Required(std::optional<Number> number, const SaveExportEntry& entry) {
    if (!number) throw DataError(entry.key + ": '" + entry.rawValue + "' is not a number of its kind");
    return *number;
}

PendingWrite Validate(const SaveExportEntry& entry) {
    if (entry.key.empty()) throw DataError("An entry has no key");
    switch (entry.propertyType) {
        case PrefsPropertyType::Int:
            return [entry, value = Required(NumberFormat::TryParseInt(entry.rawValue), entry)](auto& store) {
                store.SaveInt(entry.key, entry.prefsType, value);
            };
        case PrefsPropertyType::Float:
            return [entry, value = Required(NumberFormat::TryParseFloat(entry.rawValue), entry)](auto& store) {
                store.SaveFloat(entry.key, entry.prefsType, value);
            };
        case PrefsPropertyType::String:
            return [entry](auto& store) { store.SaveString(entry.key, entry.prefsType, entry.rawValue); };
    }
    throw DataError(entry.key + ": unknown kind of value");
}

}  // namespace

DESCRIBE(SaveImportSettings) { type.Base<ASetting>().Field("filePath", &SaveImportSettings::filePath); }

void SaveImportSettings::Import() {
    const std::string file = FileManager::ReadAll(filePath);
    output = SaveExportConverter::Unpack(file);
    std::vector<SaveExportEntry> entries;
    try {
        Importer<std::vector<SaveExportEntry>>::Import(SaveExportConverter(), file, entries);
    } catch (const DataError& error) {
        throw DataError(filePath + ": " + error.what());
    }
    std::vector<PendingWrite> writes;
    std::ranges::transform(entries, std::back_inserter(writes), Validate);

    PlayerPrefSaveConfig& store = LocalSaveStore();
    store.ClearAllKeys();
    for (const PendingWrite& write : writes) write(store);
    if (!store.SaveToPersistentLocation()) throw std::runtime_error("The imported save could not be written");
}

bool SaveImportSettings::Export() const { return Systems::Get<SaveExportSystem>()->Export(filePath); }
