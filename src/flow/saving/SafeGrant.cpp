/*
 * Gets a paid grant onto the disk and keeps a note of the request that paid for it. CanGrant tells
 * when a grant may be made, and SaveToDisk then repeats whole saves until one is flushed.
 * NotedAttempt keeps one JSON file: Note writes it under a fresh id, Read returns it at a later
 * start, and Finish removes it if the id still matches.
 */
#include "flow/saving/SafeGrant.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "flow/GameFlowSystem.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"
#include "sdk/core/system/ApplicationPaths.h"
#include "sdk/datapoints/SecureRandom.h"

namespace {

constexpr float SaveRetrySeconds = 5;

bool CanSave() { return SafeGrant::CanGrant() && Systems::Get<GameFlowSystem>()->IsSavingEnabled(); }

}  // namespace

bool SafeGrant::CanGrant() {
    const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>();
    return flow && flow->CurrentGameState() == GameStateEnum::READY && !flow->IsSaving();
}

Task<> SafeGrant::SaveToDisk() {
    while (true) {
        if (!CanSave()) co_await WaitUntil(CanSave);
        const Ref<GameFlowSystem> flow = Systems::Get<GameFlowSystem>();
        co_await flow->SaveCurrentGameStateAsync();
        // A later save may have taken its place.
        if (flow->IsSaving()) co_await flow->WaitForCurrentSaveEndAsync();
        // A save that was refused also returns from the await above, so its end proves nothing:
        // the loop ends only when no save is owed and the flush succeeds.
        if (!flow->SaveOnEnable() && Systems::Get<SaveSystem>()->SaveToPersistentLocation()) co_return;
        co_await Delay(SaveRetrySeconds);
    }
}

SafeGrant::NotedAttempt::NotedAttempt(std::string fileName) : _fileName(std::move(fileName)) {}

std::filesystem::path SafeGrant::NotedAttempt::File() const {
    return Engine::Get<Helvanta::ApplicationPaths>().PersistentDataPath() / _fileName;
}

std::optional<std::string> SafeGrant::NotedAttempt::Note(Json fields) const {
    // Replaces any "attempt" already in the fields, so that each note has its own id.
    fields["attempt"] = Helvanta::DataPoints::SecureRandom::Guid();
    try {
        AtomicFile file(File());
        file.Write(fields.dump());
        file.Commit();
    } catch (const std::exception& error) {
        EngineLog::Warning(fmt::format("{} cannot be written: {}", _fileName, error.what()));
        return std::nullopt;
    }
    return fields["attempt"].get<std::string>();
}

std::optional<Json> SafeGrant::NotedAttempt::Read() const {
    AtomicFile::RemoveDrafts(File());
    std::ifstream in(File());
    if (!in) return std::nullopt;
    // With exceptions off, broken JSON gives a discarded value, which is no object and so falls
    // through to the removal below.
    Json noted = Json::parse(in, nullptr, false);
    if (noted.is_object() && noted.contains("attempt") && noted["attempt"].is_string()) return noted;
    // A file that cannot be read names no attempt to ask for again.
    EngineLog::Warning(fmt::format("{} cannot be read, and is dropped", _fileName));
    std::error_code ignored;
    std::filesystem::remove(File(), ignored);
    return std::nullopt;
}

bool SafeGrant::NotedAttempt::Finish(const std::string& attempt) const {
    const std::optional<Json> noted = Read();
    if (!noted || noted->value("attempt", std::string()) != attempt) return true;
    std::error_code error;
    // Removing a file that is already gone returns false but sets no error, which counts as
    // finished too.
    if (std::filesystem::remove(File(), error) || !error) return true;
    EngineLog::Warning(fmt::format("{} cannot be removed: {}", _fileName, error.message()));
    return false;
}
