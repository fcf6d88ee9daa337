#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/playfab/PlayFabModels.h"
#include "sdk/core/config/ConfigNode.h"
#include "sdk/data/containers/StringSerializedDataContainer.h"
#include "sdk/data/providers/DictionaryDataProvider.h"

namespace Helvanta::GameBackend {
class ILoginResult;
class IGameBackendLoginService;
}  // namespace Helvanta::GameBackend

namespace Helvanta::PlayFab {

namespace PlayFabErrorCodes {
inline constexpr const char* UserNotLoggedIn = "playfab_user_not_logged_in";
inline constexpr const char* UserDataEmpty = "playfab_user_data_empty";
inline constexpr const char* UserDataRecordEmpty = "playfab_user_data_record_empty";
inline constexpr const char* RequestError = "playfab_request_error";
}  // namespace PlayFabErrorCodes

// A data operation's outcome, with the account service's error when a request failed.
class PlayFabDataOperationResult final : public Data::DataOperationResult {
public:
    explicit PlayFabDataOperationResult(bool isSuccess, std::string errorCode = {}, std::string errorDetails = {},
                                        std::optional<::PlayFab::PlayFabError> error = std::nullopt)
        : DataOperationResult(isSuccess, std::move(errorCode), std::move(errorDetails)),
          PlayFabError(std::move(error)) {}

    std::optional<::PlayFab::PlayFabError> PlayFabError;
};

// What the providers that keep a container in the player's data on the account service share: they load once, from
// the data that came with the login, keep the container as texts by key, and write it back as records of the player.
class PlayerDataProviderBase : public Data::DictionaryDataProvider {
    REFLECTED(PlayerDataProviderBase);

    bool IsAvailable() const override { return true; }
    void Initialize(Data::ResultCallback callback) override;
    void Deinitialize() override;
    void CanSave(Data::ResultCallback callback) override;
    void IsProfileEmpty(const std::string&, std::function<void(bool, bool)> callback) override;

    std::vector<std::string> GetAllDataKeys() override;
    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;

    // The records of a whole container.
    static constexpr const char* DataFieldName = "CombinedData";
    static constexpr std::size_t MaxSplitDataParts = 3;
    static constexpr std::size_t SplitDataSize = 275000;
    static std::string PartKey(const std::string& key, std::size_t index);

    // A text cut into records of at most `size` UTF-16 units, each ending on a character.
    static std::vector<std::string> Split(const std::string& text, std::size_t size = SplitDataSize);
    static std::size_t Utf16Length(std::string_view text);
    // The envelope: {"ENC":"True","DATA":"<Base64 of gzip>"} or {"ENC":"False","DATA":"<text>"}.
    static std::string Envelope(const std::string& text, bool compress, const char* logName);
    static std::string Decompress(const std::string& base64);
    static std::string DataJson(const std::map<std::string, std::string>& data);
    // Throws DataError for anything but an object of texts.
    static std::map<std::string, std::string> ReadDataJson(const std::string& text);

protected:
    // Every member of the family writes the whole of what it keeps, whichever keys changed.
    void PersistSelectedKeys(const std::vector<std::string>&, Data::ResultCallback callback) final {
        PersistAll(std::move(callback));
    }
    void PersistKey(const std::string&, Data::ResultCallback callback) final { PersistAll(std::move(callback)); }
    // The word that the messages name the provider by.
    virtual const char* LogName() const { return "PlayerDataPlayFabDataProvider"; }
    // Loads from the login's data and ends with FinishLoading.
    virtual void LoadFromLogin(const std::shared_ptr<GameBackend::ILoginResult>& login) = 0;
    // Whether an initialisation counts as running until its load has ended, not only until it begins.
    virtual bool InitializesUntilLoaded() const { return false; }
    // A provider can end initialised without data: it then refuses to persist over what it could not read.
    void FinishLoading(const Data::DataResult& result, bool initializedAnyway = false);
    // The user data of the login, or nothing.
    static std::optional<std::map<std::string, ::PlayFab::UserDataRecord>> UserData(
        const std::shared_ptr<GameBackend::ILoginResult>& login);
    static Data::DataResult Failure(const char* code, std::string details = {},
                                    std::optional<::PlayFab::PlayFabError> error = std::nullopt);
    // Sends the records, and reports.
    void SendUserData(::PlayFab::UpdateUserDataRequest request, Data::ResultCallback callback,
                      std::function<void(bool)> done = {});
    void LogReceived(const std::string& key, std::size_t length) const;
    // Ends a load from a downloaded file: its JSON becomes the data; a file that cannot be read leaves the provider
    // initialised without data, so that nothing is written over it.
    void FinishWithFile(bool success, const std::optional<std::string>& payload);
    void InvalidOperation(const Data::ResultCallback& callback) const;

    // For the providers that keep the whole container in "CombinedData" and its parts. The reader makes the data of
    // their joined text (empty text is an empty container), or nothing, which leaves the provider without data; a
    // text it throws on is never written over.
    using WholeContainerReader = std::function<std::optional<std::map<std::string, std::string>>(const std::string&)>;
    void LoadWholeContainer(const std::shared_ptr<GameBackend::ILoginResult>& login, const WholeContainerReader& read);
    // Sends the records that `records` makes of the container's JSON.
    void PersistWholeContainer(const std::function<::PlayFab::UpdateUserDataRequest(const std::string&)>& records,
                               Data::ResultCallback callback);
    void DeleteWholeContainer(Data::ResultCallback callback);

    std::optional<std::map<std::string, std::string>> _data;
    bool _isInitializing = false;

private:
    Ref<GameBackend::IGameBackendLoginService> LoginService();
    void OnLoggedIn(const std::shared_ptr<GameBackend::ILoginResult>& login);

    Ref<GameBackend::IGameBackendLoginService> _loginService;
    std::vector<Data::ResultCallback> _initializeCallback;
    Subscription _loginSubscription;
};

// The whole container in "CombinedData" and up to three part records, as one envelope, compressed.
class PlayerDataPlayFabCompressedDataProvider final : public PlayerDataProviderBase {
    REFLECTED(PlayerDataPlayFabCompressedDataProvider);

    void DeleteProfileData(const std::string&, Data::ResultCallback callback) override;

    // Builds the records of a whole text: the data, and the parts that it no longer needs.
    static ::PlayFab::UpdateUserDataRequest RecordsOf(const std::string& text);

protected:
    void LoadFromLogin(const std::shared_ptr<GameBackend::ILoginResult>& login) override;
    void PersistAll(Data::ResultCallback callback) override;
};

// The same records, holding the container's JSON as it is.
class PlayerDataPlayFabDataProvider final : public PlayerDataProviderBase {
    REFLECTED(PlayerDataPlayFabDataProvider);

    void DeleteProfileData(const std::string&, Data::ResultCallback callback) override;

protected:
    void LoadFromLogin(const std::shared_ptr<GameBackend::ILoginResult>& login) override;
    void PersistAll(Data::ResultCallback callback) override;
};

struct PlayerDataPlayFabTagsCompressedDataConfig : ConfigNode {
    REFLECTED(PlayerDataPlayFabTagsCompressedDataConfig);
    static constexpr std::string_view Key = "PlayerDataPlayFabTagsCompressedDataConfig";

    // The groups kept, in load order; "" is the group without a tag.
    std::vector<std::string> tags;
    int tagValueSizeLimit = 275000;
};

// One record per group of the container, "chunk_<data id>" or "chunk_<data id>__<tag>", each its own envelope. Only
// the groups that changed are sent. A container that the whole-container provider kept in "CombinedData" is read from
// there once and moved over by the first persist that succeeds.
class PlayerDataPlayFabTagsCompressedDataProvider final : public PlayerDataProviderBase {
    REFLECTED(PlayerDataPlayFabTagsCompressedDataProvider);
    static constexpr const char* DataKeyFormat = "chunk_{0}";
    static constexpr const char* DataKeyTagSeparator = "__";
    static constexpr const char* DataWithTagKeyFormat = "chunk_{0}__{1}";

    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteProfileData(const std::string&, Data::ResultCallback callback) override;

    const std::vector<std::string>& KeysToSave() const { return _keysToSave; }

protected:
    void LoadFromLogin(const std::shared_ptr<GameBackend::ILoginResult>& login) override;
    void PersistAll(Data::ResultCallback callback) override;

private:
    const PlayerDataPlayFabTagsCompressedDataConfig& Config();
    std::string RecordKey(const std::string& tag) const;

    std::shared_ptr<PlayerDataPlayFabTagsCompressedDataConfig> _config;
    std::vector<std::string> _keysToSave;
    bool _deleteDefaultKey = false;
    bool _saveAllTags = false;
};

}  // namespace Helvanta::PlayFab

namespace Helvanta::Data {

// One data key per group, in the record keys of the tag-keyed provider: "chunk_<data id>" and "chunk_<data id>__<tag>".
class StringContainerToDictionaryProviderNoChunkFormatter final : public DictionaryProviderFormatter,
                                                                  public IStringContainerFormatter {
    REFLECTED(StringContainerToDictionaryProviderNoChunkFormatter);

    void PushData(TextEntries dataGroups, const std::string& dataIdentifier) override;
    TextEntries PullData() const override;
};

}  // namespace Helvanta::Data
