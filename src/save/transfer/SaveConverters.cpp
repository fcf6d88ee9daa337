/*
 * Packs export entries into compressed JSON text and unpacks them again, with the same JSON
 * options as the save itself.
 */
#include "save/transfer/SaveConverters.h"

#include "engine/core/Strings.h"
#include "framework/extensions/StringZipExtensions.h"
#include "save/SavedJson.h"
#include "save/transfer/SaveExportSystem.h"

std::string SaveExportConverter::Write(const std::vector<SaveExportEntry>& entries) const {
    return StringZipExtensions::Compress(SavedJson::Write(entries));
}

std::vector<SaveExportEntry> SaveExportConverter::Read(std::string_view text) const {
    const std::string json = Unpack(text);
    // Empty text fails here too, so the result of ReadIfAny below needs no check; "[]" passes and
    // gives an empty list.
    if (!Strings::TrimStart(json).starts_with('[')) throw DataError("This is not an exported save");
    std::vector<SaveExportEntry> entries;
    SavedJson::ReadIfAny(json, entries);
    return entries;
}

std::string SaveExportConverter::Unpack(std::string_view text) { return StringZipExtensions::TryDecompress(text); }
