#pragma once

#include <optional>

#include "engine/core/async/Task.h"
#include "engine/core/async/Worker.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"

// Saving and loading a plain, described record under one key, without the main thread writing the JSON.
namespace StoredDocument {

// Numbers the snapshots of one key. Workers finish in any order, and an older text must not replace a newer one.
struct Versions {
    static Versions& Of(PrefsKeysEnum key);

    int taken = 0;
    int stored = 0;
};

template <class Document>
Task<> Save(PrefsKeysEnum key, PrefsTypeEnum category, Document snapshot) {
    const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
    const int version = ++Versions::Of(key).taken;
    const std::string text =
        co_await RunOnWorker([snapshot = std::move(snapshot)] { return SavedJson::Write(snapshot); });
    if (version < Versions::Of(key).stored) co_return;
    Versions::Of(key).stored = version;
    saves->SaveSerialized(key, category, text);
}

// Nothing when none is stored, or when it cannot be read: that is logged, and a copy of the text is kept.
template <class Document>
std::optional<Document> Load(PrefsKeysEnum key) {
    const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
    try {
        if (Document document; SavedJson::ReadIfAny(saves->GetString(key), document)) return document;
    } catch (const DataError& error) {
        saves->SetAsideUnreadable(key, error);
    }
    return {};
}

}  // namespace StoredDocument
