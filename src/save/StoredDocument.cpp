/*
 * Finds a key's snapshot counters in the engine's map; first use inserts zeros.
 */
#include "save/StoredDocument.h"

#include "engine/core/Engine.h"

StoredDocument::Versions& StoredDocument::Versions::Of(PrefsKeysEnum key) {
    return Engine::Get<std::map<PrefsKeysEnum, Versions>>()[key];
}
