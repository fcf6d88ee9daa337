/*
 * Loads and saves a player's data as JSON text, either in a file of the player's PlayFab entity
 * or, for the converting provider, in a user data record that takes over from the file. The
 * providers hold the data and the entity key, while PlayFabDataService makes the file requests and
 * keeps the last file listing for each data identifier. Loading takes a listing and then a
 * download; saving asks for an upload address, sends the content and finalises it. The entity key
 * must be known before a file request, so a provider takes it from the login if its caller gave
 * none.
 */
#include "sdk/playfab/data/EntityFileProviders.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "platform/playfab/PlayFabClient.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/gamebackend/IGameBackendLoginService.h"

namespace Helvanta::PlayFab {

DESCRIBE(PlayFabDataService) {}
DESCRIBE(EntityFileProviderBase) { type.Base<PlayerDataProviderBase>(); }
DESCRIBE(PlayFabDataProvider) { type.Base<EntityFileProviderBase>(); }
DESCRIBE(ConversionFromFilePlayFabDataProvider) { type.Base<EntityFileProviderBase>(); }

namespace {

::PlayFab::PlayFabClient& Client() { return Engine::Get<::PlayFab::PlayFabClient>(); }

// The player's entity, from the login's token, when the caller gave none.
void TakeEntityOfLogin(std::optional<::PlayFab::EntityKey>& entity,
                       const std::shared_ptr<GameBackend::ILoginResult>& login) {
    // A key given by the caller wins over that of the login. If neither gives one, the entity
    // stays empty and the file service refuses the provider's requests.
    if (entity || !login) return;
    // Kept in a local variable because the pointer from any_cast points into it.
    const std::any result = login->GameBackendLoginResult();
    // The pointer form of any_cast gives null for a result of another type instead of throwing, so
    // a login through another backend simply leaves the entity empty.
    if (const auto* playFab = std::any_cast<::PlayFab::LoginResult>(&result);
        playFab && playFab->EntityToken && !playFab->EntityToken->Entity.Id.empty())
        entity = playFab->EntityToken->Entity;
}

}  // namespace

// The file service.

std::string PlayFabDataService::GetDataProviderFileName(const std::string& providerDataIdentifier,
                                                        const std::string& profileIdentifier) {
    // With the identifiers "main" and "2" this gives "data_provider_main_2". Loading, uploading,
    // deleting and looking up all build the name here, so a change of the pattern would make files
    // already stored impossible to find.
    return "data_provider_" + providerDataIdentifier + "_" + profileIdentifier;
}

std::string PlayFabDataService::GetDataProviderFileName(const IPlayFabDataProvider& provider) {
    return GetDataProviderFileName(provider.DataIdentifier(), provider.ProfileIdentifier());
}

// The common end of failed PlayFab requests. Failed transfers through SimpleGetCall and
// SimplePutCall do not pass here, as they bring only a text and no PlayFabError.
void PlayFabDataService::Fail(const char* format, const ::PlayFab::PlayFabError& error) {
    Log::ErrorFormat(format, error.GenerateErrorReport());
    SharedFailure(error);
}

// The callback gets true and the text for a file that was read, true and no text if the player has
// no such file yet, and false with a message on failure. The middle case must stay a success, so
// that a new player is not taken for a failed load.
void PlayFabDataService::GetSaveFileForProvider(const IPlayFabDataProvider& provider,
                                                std::function<void(bool, std::optional<std::string>)> callback) {
    // Copied because the provider is only a reference and need not live until the answers arrive.
    // The callbacks below use these copies and not the provider.
    const std::string identifier = provider.DataIdentifier();
    const std::string fileName = GetDataProviderFileName(provider);
    Log::InfoFormat("PlayFab get save files for provider '{0}'.", identifier);
    if (!provider.EntityKey()) return callback(false, "The player has no entity.");
    const Ref<PlayFabDataService> self(this);
    Client().GetFiles(
        *provider.EntityKey(),
        [self, identifier, fileName, callback](const std::map<std::string, ::PlayFab::FileMetadata>& files) {
            // Replaces the previous listing of this data identifier as a whole. It names the files
            // of all the entity's profiles, which is what lets ContainsFile answer for a profile
            // other than the provider's own.
            if (self) self->_filesMetadata[identifier] = files;
            Log::InfoFormat("PlayFab loading '{0}' files", files.size());
            const auto found = files.find(fileName);
            if (found == files.end()) {
                Log::InfoFormat("PlayFab file for provider '{0}' does not exist.", identifier);
                return callback(true, std::nullopt);
            }
            // The listing holds only metadata, so the content takes a second request to the
            // address given there. When ok is false, body carries the error text.
            Client().SimpleGetCall(found->second.DownloadUrl, [fileName, callback](bool ok, std::string body) {
                if (!ok) {
                    Log::ErrorFormat("PlayFab file download failed: '{0}'", body);
                    return callback(false, std::move(body));
                }
                Log::InfoFormat("PlayFab GetFile success for file '{0}'", fileName);
                callback(true, std::move(body));
            });
        },
        [self, callback](const ::PlayFab::PlayFabError& error) {
            if (self) self->Fail("PlayFab get files metadata error: '{0}'", error);
            callback(false, error.ErrorMessage);
        });
}

void PlayFabDataService::UploadSaveFileForProvider(std::string providerData, const IPlayFabDataProvider& provider,
                                                   std::function<void(bool)> callback) {
    if (!provider.EntityKey()) return callback(false);
    // The count of restarts begins at zero with each upload. The file name and entity are taken
    // from the provider here, as it is not used again later.
    Initiate(GetDataProviderFileName(provider), *provider.EntityKey(), std::move(providerData), 0, std::move(callback));
}

// PlayFab takes a file in three steps: it hands out an upload address, the content is put there,
// and the finalising call makes it the entity's file. The callbacks carry their own copies of the
// name, entity and data, because a restart needs all of them again.
void PlayFabDataService::Initiate(std::string fileName, ::PlayFab::EntityKey entity, std::string providerData,
                                  int restarts, std::function<void(bool)> callback) {
    Log::InfoFormat("PlayFab initiate file '{0}' upload.", fileName);
    const Ref<PlayFabDataService> self(this);
    Client().InitiateFileUploads(
        entity, {fileName},
        [self, fileName, entity, providerData, callback](const std::vector<::PlayFab::UploadDetail>& details) {
            // Calling front() on an empty vector is undefined, so an answer without an address
            // ends as a failed upload.
            if (details.empty()) {
                Log::ErrorFormat("File upload failed: '{0}'", "no upload address");
                return callback(false);
            }
            Log::InfoFormat("PlayFab start file '{0}' upload.", fileName);
            // Only one file name was requested, so the first detail belongs to it.
            Client().SimplePutCall(details.front().UploadUrl, providerData,
                                   [self, fileName, entity, callback](bool ok, std::string error) {
                                       if (!ok) {
                                           Log::ErrorFormat("File upload failed: '{0}'", error);
                                           // Nothing is aborted here. If PlayFab still holds this
                                           // upload as pending, the next Initiate for the file
                                           // gets that error and aborts it then.
                                           return callback(false);
                                       }
                                       Log::InfoFormat("PlayFab finalize file '{0}' upload.", fileName);
                                       // Sending the content is not enough: until this call
                                       // succeeds the upload counts as pending, and the file keeps
                                       // its former content. Success is therefore reported only
                                       // from its callback.
                                       Client().FinalizeFileUploads(
                                           entity, {fileName},
                                           [fileName, callback](const ::PlayFab::Empty&) {
                                               Log::InfoFormat("PlayFab file '{0}' upload success.", fileName);
                                               callback(true);
                                           },
                                           [self, callback](const ::PlayFab::PlayFabError& failure) {
                                               if (self)
                                                   self->Fail("PlayFab finalize file upload error: '{0}'", failure);
                                               callback(false);
                                           });
                                   });
        },
        [self, fileName, entity, providerData, restarts, callback](const ::PlayFab::PlayFabError& error) {
            if (!self) return callback(false);
            // Only a pending earlier upload is worth a restart; other errors end the upload. The
            // limit stops an endless round of abort and restart: if MaxRestarts were 2, the counts
            // 0 and 1 would restart and the third pending error would be reported as a failure.
            if (static_cast<int>(error.Error) != EntityFileOperationPending || restarts >= MaxRestarts) {
                self->Fail("PlayFab initiate file upload error: '{0}'", error);
                return callback(false);
            }
            Log::Info("PlayFab abort upload when pending and restart.");
            // The pending upload blocks a new one for this file, so the restart has to wait until
            // the abort has succeeded.
            Client().AbortFileUploads(
                entity, {fileName},
                [self, fileName, entity, providerData, restarts, callback](const ::PlayFab::Empty&) {
                    if (self) self->Initiate(fileName, entity, providerData, restarts + 1, callback);
                },
                [self, callback](const ::PlayFab::PlayFabError& failure) {
                    if (self) self->Fail("PlayFab file upload abort error: '{0}'", failure);
                    callback(false);
                });
        });
}

// The provider gives the entity and the data identifier, while the profile comes from the caller
// and need not be the provider's own.
void PlayFabDataService::DeleteFile(const IPlayFabDataProvider& provider, const std::string& profileId,
                                    std::function<void(bool)> callback) {
    if (!provider.EntityKey()) return callback(false);
    const Ref<PlayFabDataService> self(this);
    Client().DeleteFiles(
        *provider.EntityKey(), {GetDataProviderFileName(provider.DataIdentifier(), profileId)},
        [callback](const ::PlayFab::Empty&) { callback(true); },
        [self, callback](const ::PlayFab::PlayFabError& error) {
            if (self) self->Fail("PlayFab delete file error: '{0}'", error);
            callback(false);
        });
}

// Makes no request but looks into the listing kept by the last GetSaveFileForProvider for this
// data identifier. The callback runs before this method returns.
void PlayFabDataService::ContainsFile(const IPlayFabDataProvider& provider, const std::string& profileId,
                                      std::function<void(bool, bool)> callback) const {
    const auto listing = _filesMetadata.find(provider.DataIdentifier());
    callback(true, listing != _filesMetadata.end() &&
                       listing->second.contains(GetDataProviderFileName(provider.DataIdentifier(), profileId)));
}

// The providers of the file.

void EntityFileProviderBase::Initialize(std::optional<::PlayFab::EntityKey> entityKey, Data::ResultCallback callback) {
    // The key may change only while the provider is idle. A second Initialize during or after
    // loading thus cannot turn it to another entity, with the data of one player then saved to the
    // other.
    if (!IsInitialized() && !_isInitializing) _entityKey = std::move(entityKey);
    PlayerDataProviderBase::Initialize(std::move(callback));
}

// The entity must be taken from the login before the request, since GetSaveFileForProvider reads
// it from the provider at once and refuses if there is none.
void EntityFileProviderBase::LoadFile(const std::shared_ptr<GameBackend::ILoginResult>& login) {
    TakeEntityOfLogin(_entityKey, login);
    const Ref<PlayFabDataService> files = Core::GetService<PlayFabDataService>();
    if (!files) return FinishLoading(Failure(PlayFabErrorCodes::RequestError, "The file service is missing."));
    const Ref<EntityFileProviderBase> self(this);
    files->GetSaveFileForProvider(*this, [self](bool success, std::optional<std::string> payload) {
        if (self) self->FinishWithFile(success, payload);
    });
}

// Uploads the whole data on each call, not just what changed. The checks come first because
// DataJson needs existing data, and a provider that has not finished loading could overwrite the
// stored file with incomplete data.
void PlayFabDataProvider::PersistAll(Data::ResultCallback callback) {
    const Ref<PlayFabDataService> files = Core::GetService<PlayFabDataService>();
    if (!_data || !IsInitialized() || !files) return InvalidOperation(callback);
    files->UploadSaveFileForProvider(DataJson(*_data), *this, [callback](bool success) {
        Report(callback, std::make_shared<PlayFabDataOperationResult>(success));
    });
}

// Turns the question round: a file in the listing means that the profile is not empty, so contains
// = true becomes empty = false. Without the file service the first value false says that there is
// no answer.
void PlayFabDataProvider::IsProfileEmpty(const std::string& profileIdentifier,
                                         std::function<void(bool, bool)> callback) {
    const Ref<PlayFabDataService> files = Core::GetService<PlayFabDataService>();
    if (!files) return callback ? callback(false, false) : void();
    files->ContainsFile(*this, profileIdentifier, [callback](bool success, bool contains) {
        if (callback) callback(success, !contains);
    });
}

// Removes only the stored file; the data this provider holds in memory is not changed.
void PlayFabDataProvider::DeleteProfileData(const std::string& profileIdentifier, Data::ResultCallback callback) {
    const Ref<PlayFabDataService> files = Core::GetService<PlayFabDataService>();
    if (!files) return Report(callback, std::make_shared<Data::DataOperationResult>(false));
    files->DeleteFile(*this, profileIdentifier, [callback](bool success) {
        Report(callback, std::make_shared<Data::DataOperationResult>(success));
    });
}

// The move from the file into the record.

void ConversionFromFilePlayFabDataProvider::LoadFromLogin(const std::shared_ptr<GameBackend::ILoginResult>& login) {
    // The record takes precedence, and the file is read only if the record is missing or empty.
    // Once PersistAll has written a record, later logins therefore no longer load the file.
    const std::optional<std::map<std::string, ::PlayFab::UserDataRecord>> records = UserData(login);
    // Without the user data it is unknown whether a record exists. Falling back to the file could
    // bring back older data, so loading fails instead.
    if (!records) return FinishLoading(Failure(PlayFabErrorCodes::UserDataEmpty));
    if (const auto found = records->find(DataFieldName); found != records->end() && !found->second.Value.empty()) {
        Log::InfoFormat("{0} {1}. Received save record for provider {2}. Data size is '{3}'", LogName(),
                        "LoginSucceeded", DataIdentifier(), found->second.Value.size());
        try {
            // If reading throws, the assignment does not happen and _data keeps what it had. The
            // error is reported rather than hidden by loading the file, which may be older than
            // the record.
            _data = ReadDataJson(found->second.Value);
        } catch (const std::exception& error) {
            Log::Error(error.what());
            return FinishLoading(Failure(Data::DataErrorCodes::SerializationError, error.what()));
        }
        return FinishLoading(Data::Succeeded());
    }
    // Only reads the file: it is not deleted and no record is written yet. The data gets into the
    // record with the next PersistAll.
    LoadFile(login);
}

// Completes the move by writing the data to the record and not to the file. The field name must be
// the one LoadFromLogin looks up, or the next login would load the file again.
void ConversionFromFilePlayFabDataProvider::PersistAll(Data::ResultCallback callback) {
    if (!_data || !IsInitialized()) return InvalidOperation(callback);
    SendUserData({.Data = {{DataFieldName, DataJson(*_data)}}}, std::move(callback));
}

// The question is not supported for the record. The first false marks it as unanswered, so the
// second must not be read as "not empty".
void ConversionFromFilePlayFabDataProvider::IsProfileEmpty(const std::string&,
                                                           std::function<void(bool, bool)> callback) {
    if (callback) callback(false, false);
}

void ConversionFromFilePlayFabDataProvider::DeleteProfileData(const std::string&, Data::ResultCallback callback) {
    Report(callback, Data::Failed(Data::DataErrorCodes::OperationNotSupported));
}

}  // namespace Helvanta::PlayFab
