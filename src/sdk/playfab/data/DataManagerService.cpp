/*
 * Keeps one container of the data service as the current one, saves it and moves its properties
 * elsewhere, and runs a one-time move of a player's data after login. Both kinds of move end in
 * MoveCompleted, which makes the target the current container. The migration looks for a flag
 * object on the player's entity, lets the manager move the data if it is absent, and writes the
 * flag only after a successful move. Work is asynchronous, so callbacks hold a Ref to their
 * service and test it before use.
 */
#include "sdk/playfab/data/DataManagerService.h"

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "platform/playfab/PlayFabClient.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/playfab/PlayFabLoginService.h"
#include "sdk/playfab/PlayFabPlayerProfile.h"

namespace Helvanta::PlayFabProfileService {

DESCRIBE(DataManagerService) {}
DESCRIBE(DataMigrationService) {}

void DataManagerService::OnInitialize() {
    _data = Core::GetService<Data::IDataService>();
    if (!_data) {
        // While the core starts, its services are not handed out yet: the next frame, they are.
        const Ref<DataManagerService> self(this);
        // The posted call tests the service again, because it may have been shut down before the
        // next frame; a stopped service must not subscribe to anything.
        return Engine::Post([self] {
            if (self && self->IsInitialized() && !self->_data) self->OnInitialize();
        });
    }
    // Set without a condition, so initialising again goes back to the default cloud container even
    // if a move had made another one current.
    _currentContainerKey = _data->DefaultCloudContainerKey();
    // The container may have been ready before this service started. Its event is then already
    // past, and without this direct call a waiting handler would not hear of it.
    if (CurrentIsInitialized() && OnDataInitialized) OnDataInitialized();
    const Ref<DataManagerService> self(this);
    // The event comes for containers of any key. The comparison is made when it arrives, not when
    // subscribing, so after a move it follows the new current container.
    _containerEvents += _data->ContainerInitializationSucceeded().Subscribe([self](const std::string& key) {
        if (self && key == self->CurrentContainerKey() && self->OnDataInitialized) self->OnDataInitialized();
    });
    _containerEvents += _data->ContainerInitializationFailed().Subscribe([self](const std::string& key) {
        if (self && key == self->CurrentContainerKey()) Log::Error("Failed to load game data");
    });
}

const std::string& DataManagerService::CurrentContainerKey() {
    if (!_data) _data = Core::GetService<Data::IDataService>();
    if (_currentContainerKey.empty() && _data) _currentContainerKey = _data->DefaultCloudContainerKey();
    return _currentContainerKey;
}

bool DataManagerService::CurrentIsInitialized() {
    // False as well while the data service has not been fetched, so code that has passed this test
    // may use _data without a check of its own.
    return _data && _data->IsContainerInitialized(CurrentContainerKey());
}

void DataManagerService::SaveData() {
    if (!CurrentIsInitialized()) return;
    _isBusy = true;
    const Ref<DataManagerService> self(this);
    // The busy flag stays up until this callback runs, and falls on failure too; otherwise
    // SwitchContainerAndMoveCurrentData would refuse from then on. A null result counts as a
    // failure.
    _data->SaveImmediately(CurrentContainerKey(), [self](const std::string&, const Data::DataResult& result) {
        const bool success = result && result->IsSuccess();
        success ? Log::Info("Successfully saved data") : Log::Error("Failed to save data");
        if (self) self->_isBusy = false;
    });
}

// SetData comes here after raising the busy flag, when the key has no property of the requested
// type, so the flag has to fall here. For example, SetData<int> on a key that holds a text finds
// two different type names and leaves the stored value as it was.
void DataManagerService::Refuse(const std::string& key) {
    Log::Error("Error while trying to Set Data at: " + key);
    _isBusy = false;
}

// The last step of SetData, which has already made sure that the container is initialised and has
// put the new value into the property.
void DataManagerService::SaveProperty(const std::string& key) {
    const Ref<DataManagerService> self(this);
    _data->SaveProperty(key, [self, key](const std::string&, const Data::DataResult& result) {
        const bool success = result && result->IsSuccess();
        success ? Log::Info("Successfully saved property with key: " + key)
                : Log::Error("Failed to save property with key: " + key);
        if (self) self->_isBusy = false;
    });
}

// Refuses while another action is running and when the target is already current. Unlike MoveData
// it initialises neither container first and reports the outcome only in the log.
void DataManagerService::SwitchContainerAndMoveCurrentData(const std::string& newContainerKey) {
    if (_isBusy) {
        return Log::Error(CurrentContainerKey() +
                          " container is performing some actions, please wait untill they are finished.");
    }
    if (newContainerKey == CurrentContainerKey())
        return Log::Error("Already using " + CurrentContainerKey() + " container.");
    // Tested only now because CurrentContainerKey() above fetches the data service if it was not
    // there yet.
    if (!_data) return;
    _isBusy = true;
    const Ref<DataManagerService> self(this);
    _data->MoveProperties(CurrentContainerKey(), newContainerKey, [self, newContainerKey](bool success) {
        if (self) self->MoveCompleted(newContainerKey, success);
    });
}

// After a successful move from "DataPoint" to "Playfab", CurrentContainerKey() returns "Playfab",
// and GetData, SetData and SaveData work on that container. After a failed one the previous
// container stays current.
void DataManagerService::MoveCompleted(const std::string& toContainerKey, bool success) {
    if (success) {
        _currentContainerKey = toContainerKey;
        Log::Info("Properties moved successfully.");
    } else {
        Log::Error("Failed to move properties.");
    }
    _isBusy = false;
}

// Needs _data to be set. For a container that is ready, done runs before this method returns;
// otherwise it runs from the data service's callback, so callers must cope with both.
void DataManagerService::EnsureInitialized(const std::string& containerKey, std::function<void(bool)> done) {
    if (_data->IsContainerInitialized(containerKey)) return done(true);
    _data->InitializeDataContainer(containerKey, [containerKey, done](const Data::DataResult& result) {
        const bool success = result && result->IsSuccess();
        success ? Log::Info("Container " + containerKey + " initialized successfully.")
                : Log::Error("Failed to initialize container " + containerKey + ".");
        done(success);
    });
}

// A chain of source, target and move, where each step starts in the callback of the one before. A
// step that fails reports false and ends the chain, so nothing is moved unless both containers are
// ready.
void DataManagerService::MoveData(const std::string& fromContainerKey, const std::string& toContainerKey,
                                  std::function<void(bool)> onMoveCompleted) {
    // Lets callers pass an empty function, since calling an empty std::function throws.
    const auto report = [onMoveCompleted](bool success) {
        if (onMoveCompleted) onMoveCompleted(success);
    };
    if (fromContainerKey == toContainerKey) {
        Log::Error("Cannot move data to the same container: " + fromContainerKey + ".");
        return report(false);
    }
    if (!_data) return report(false);
    const Ref<DataManagerService> self(this);
    EnsureInitialized(fromContainerKey, [self, fromContainerKey, toContainerKey, report](bool source) {
        if (!self) return report(false);
        if (!source) {
            Log::Error("Failed to initialize the source container.");
            return report(false);
        }
        self->EnsureInitialized(toContainerKey, [self, fromContainerKey, toContainerKey, report](bool target) {
            if (!self) return report(false);
            if (!target) {
                Log::Error("Failed to initialize the destination container.");
                return report(false);
            }
            // The two results above each tell of an earlier moment. Both containers have to be
            // ready now, when the properties are moved.
            if (!self->_data->IsContainerInitialized(fromContainerKey) ||
                !self->_data->IsContainerInitialized(toContainerKey)) {
                Log::Error("Initialization of one or both containers failed.");
                return report(false);
            }
            // MoveCompleted runs before the report, so the caller's callback already sees the new
            // current container. If the manager is gone, the caller still learns how the move
            // ended.
            self->_data->MoveProperties(fromContainerKey, toContainerKey, [self, toContainerKey, report](bool moved) {
                if (self) self->MoveCompleted(toContainerKey, moved);
                report(moved);
            });
        });
    });
}

// The migration.

namespace {

// Without a configuration node the defaults apply, and as ShouldMigrateData is false there, no
// migration runs.
PlayFabProfileServiceConfigNode Settings() {
    const auto node = Core::Config().GetConfigNode<PlayFabProfileServiceConfigNode>();
    return node ? *node : PlayFabProfileServiceConfigNode();
}

}  // namespace

void DataMigrationService::OnInitialize() {
    const Ref<PlayFab::PlayFabLoginService> login = Core::GetService<PlayFab::PlayFabLoginService>();
    if (!login) return;
    const Ref<DataMigrationService> self(this);
    _loggedIn = login->LoginSucceeded().Subscribe([self](const auto&) {
        if (self) self->CheckMigration();
    });
}

// Runs after each successful login. The settings are read anew each time, and the flag on the
// entity, not a local variable, decides whether the move was already done.
void DataMigrationService::CheckMigration() {
    const PlayFabProfileServiceConfigNode settings = Settings();
    if (!settings.ShouldMigrateData) return;
    const Ref<PlayFab::PlayFabLoginService> login = Core::GetService<PlayFab::PlayFabLoginService>();
    const std::optional<::PlayFab::EntityKey> entity = login ? login->GetEntityKey() : std::nullopt;
    if (!entity) return Log::Error("Playfab migration error: NotLoggedIn");
    const Ref<DataMigrationService> self(this);
    Engine::Get<::PlayFab::PlayFabClient>().GetObjects(
        *entity,
        [self, flag = settings.DataMigartionFlag,
         entity = *entity](const std::map<std::string, ::PlayFab::ObjectResult>& objects) {
            // The presence of the flag object is enough; its content is only logged, not
            // interpreted.
            if (const auto found = objects.find(flag); found != objects.end())
                return Log::InfoFormat("{0}: {1}", flag, found->second.DataObject);
            Log::Error(flag + " is not found or in its default state.");
            if (self) self->Migrate(entity.Id, entity.Type);
        },
        [](const ::PlayFab::PlayFabError& error) {
            // Without an answer it is unknown whether the flag exists, so nothing is moved. The
            // next login asks again.
            Log::ErrorFormat("Playfab migration error: {0}", error.ErrorName);
        });
}

// Takes the entity that was checked, so the flag is written for the same player even if the login
// changes during the move.
void DataMigrationService::Migrate(std::string entityId, std::string entityType) {
    const PlayFabProfileServiceConfigNode settings = Settings();
    const Ref<DataManagerService> manager = Core::GetService<DataManagerService>();
    if (!manager) return Log::Error("Data migration failed during the data move process.");
    manager->MoveData(settings.MigrateFromContainerKey, settings.MigrateToContainerKey,
                      [flag = settings.DataMigartionFlag, entityId, entityType](bool moved) {
                          // Leaving before the flag is written means that the next login tries the
                          // move again.
                          if (!moved) return Log::Error("Data migration failed during the data move process.");
                          // Gives a JSON object with the one field MigrationDate, stored as text
                          // under the flag's name.
                          const nlohmann::json marker = {{"MigrationDate", DateTime::Now().ToIsoString()}};
                          Engine::Get<::PlayFab::PlayFabClient>().SetObjects(
                              {.Id = entityId, .Type = entityType}, {{.ObjectName = flag, .DataObject = marker.dump()}},
                              [](const ::PlayFab::Empty&) { Log::Info("Data migration successful."); },
                              [](const ::PlayFab::PlayFabError& error) {
                                  Log::ErrorFormat("Playfab migration error: {0}", error.ErrorName);
                              });
                      });
}

}  // namespace Helvanta::PlayFabProfileService
