#pragma once

#include <optional>

#include "sdk/core/services/CoreService.h"
#include "sdk/playfab/data/PlayerDataProviders.h"

namespace Helvanta::PlayFab {

// What the file service needs of a provider.
class IPlayFabDataProvider {
public:
    virtual ~IPlayFabDataProvider() = default;
    virtual const std::optional<::PlayFab::EntityKey>& EntityKey() const = 0;
    virtual const std::string& DataIdentifier() const = 0;
    virtual const std::string& ProfileIdentifier() const = 0;
};

// One entity file of the player per provider and profile, "data_provider_<data id>_<profile id>": listed and
// downloaded, replaced in three steps (an upload still pending from before is aborted and started again), deleted.
class PlayFabDataService final : public CoreService {
    REFLECTED(PlayFabDataService);
    static constexpr int EntityFileOperationPending = 1350;
    // How often a pending upload is aborted and started again before the upload counts as failed.
    static constexpr int MaxRestarts = 3;

    // The file's text, or success with nothing when there is no such file.
    void GetSaveFileForProvider(const IPlayFabDataProvider& provider,
                                std::function<void(bool, std::optional<std::string>)> callback);
    void UploadSaveFileForProvider(std::string providerData, const IPlayFabDataProvider& provider,
                                   std::function<void(bool)> callback);
    void DeleteFile(const IPlayFabDataProvider& provider, const std::string& profileId,
                    std::function<void(bool)> callback);
    // From the last listing, without a request.
    void ContainsFile(const IPlayFabDataProvider& provider, const std::string& profileId,
                      std::function<void(bool, bool)> callback) const;
    static std::string GetDataProviderFileName(const IPlayFabDataProvider& provider);
    static std::string GetDataProviderFileName(const std::string& providerDataIdentifier,
                                               const std::string& profileIdentifier);

    // Every failed request of the file calls.
    Event<::PlayFab::PlayFabError> SharedFailure;

private:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
    void Initiate(std::string fileName, ::PlayFab::EntityKey entity, std::string providerData, int restarts,
                  std::function<void(bool)> callback);
    void Fail(const char* format, const ::PlayFab::PlayFabError& error);

    std::map<std::string, std::map<std::string, ::PlayFab::FileMetadata>> _filesMetadata;
};

// What the two providers that read the entity file share: the player's entity, given or taken from the login.
class EntityFileProviderBase : public PlayerDataProviderBase, public IPlayFabDataProvider {
    REFLECTED(EntityFileProviderBase);

    void Initialize(Data::ResultCallback callback) override { Initialize(std::nullopt, std::move(callback)); }
    void Initialize(std::optional<::PlayFab::EntityKey> entityKey, Data::ResultCallback callback);

    const std::optional<::PlayFab::EntityKey>& EntityKey() const override { return _entityKey; }
    const std::string& DataIdentifier() const override { return DictionaryDataProvider::DataIdentifier(); }
    const std::string& ProfileIdentifier() const override { return DictionaryDataProvider::ProfileIdentifier(); }

protected:
    bool InitializesUntilLoaded() const override { return true; }
    // The entity of the login, unless one was given; then the file.
    void LoadFile(const std::shared_ptr<GameBackend::ILoginResult>& login);

private:
    std::optional<::PlayFab::EntityKey> _entityKey;
};

// A container as one entity file of the player: its JSON, neither enveloped nor compressed.
class PlayFabDataProvider final : public EntityFileProviderBase {
    REFLECTED(PlayFabDataProvider);

    void IsProfileEmpty(const std::string& profileIdentifier, std::function<void(bool, bool)> callback) override;
    void DeleteProfileData(const std::string& profileIdentifier, Data::ResultCallback callback) override;

protected:
    const char* LogName() const override { return "PlayFabDataProvider"; }
    void LoadFromLogin(const std::shared_ptr<GameBackend::ILoginResult>& login) override { LoadFile(login); }
    void PersistAll(Data::ResultCallback callback) override;
};

// Moves a container from the entity file into "CombinedData": it reads the record when that holds data, else the
// file, and always writes the record. The file stays where it is.
class ConversionFromFilePlayFabDataProvider final : public EntityFileProviderBase {
    REFLECTED(ConversionFromFilePlayFabDataProvider);

    void IsProfileEmpty(const std::string&, std::function<void(bool, bool)> callback) override;
    void DeleteProfileData(const std::string&, Data::ResultCallback callback) override;

protected:
    const char* LogName() const override { return "ConversionFromFilePlayFabDataProvider"; }
    void LoadFromLogin(const std::shared_ptr<GameBackend::ILoginResult>& login) override;
    void PersistAll(Data::ResultCallback callback) override;
};

}  // namespace Helvanta::PlayFab
