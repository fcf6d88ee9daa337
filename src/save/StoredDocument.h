#pragma once

#include <optional>

#include "engine/core/async/Task.h"
#include "engine/core/async/Worker.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"

// Saving and loading a plain, described record under one key, without the main thread writing the JSON.
namespace StoredDocument {

template <class Document>
Task<> Save(PrefsKeysEnum key, PrefsTypeEnum category, Document snapshot) {
    const Ref<SaveSystem> saves = Systems::Get<SaveSystem>();
    const std::string text =
        co_await RunOnWorker([snapshot = std::move(snapshot)] { return SavedJson::Write(snapshot); });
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
