/*
 * Finds a gradient by name in a table whose constructor fills it from JSON. Callers get a
 * reference into that table, and a name without an exact match throws instead of giving a default.
 */
#include "engine/ui/Tones.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/reflection/JsonMapping.h"

DESCRIBE(Gradient) { type.Field("top", &Gradient::top).Field("bottom", &Gradient::bottom); }

namespace {

struct ToneTable {
    ToneTable() { FromJsonContent("styles/tones.json", byName); }

    std::map<std::string, Gradient> byName;
};

}  // namespace

const Gradient& Tones::Get(const std::string& name) {
    const auto& tones = Engine::Get<ToneTable>().byName;
    const auto tone = tones.find(name);
    if (tone == tones.end()) throw DataError("no tone is called '" + name + "'");
    return tone->second;
}
