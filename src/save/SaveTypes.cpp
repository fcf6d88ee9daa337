/*
 * Adds the save store, its settings and the export, backup and import types to the registry that
 * the caller passes in.
 */
#include "save/SaveTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"
#include "save/transfer/SaveBackupSystem.h"
#include "save/transfer/SaveExportSystem.h"
#include "save/transfer/SaveImportSettings.h"

void RegisterSaveTypes(TypeRegistry& types) {
    types.Add<SaveSystem>();
    types.Add<SaveSettings>();
    types.Add<SaveExportSystem>();
    types.Add<SaveBackupSystem>();
    types.Add<SaveImportSettings>();
}
