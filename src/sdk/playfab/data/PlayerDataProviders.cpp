/*
 * Keeps a player's key-value container in memory and stores it in the user data records of
 * PlayFab. A load begins with Initialize, which waits for a login if there is none yet; OnLoggedIn
 * then hands the login result to the provider's LoadFromLogin, and FinishLoading answers the
 * waiting callbacks. The container lives in _data, which the getters and setters work on and which
 * a persist turns into one UpdateUserData request. Two providers store the container as a single
 * text cut into numbered records, one of them gzipped in an envelope, while the third stores a
 * record per group and sends only the queued ones. The formatter at the end builds the keys that
 * this third provider uses as record names.
 */
#include "sdk/playfab/data/PlayerDataProviders.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/core/codec/Base64.h"
#include "engine/core/codec/Compression.h"
#include "engine/core/reflection/Describe.h"
#include "platform/playfab/PlayFabClient.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/gamebackend/IGameBackendLoginService.h"
#include "sdk/playfab/PlayFabLoginService.h"

namespace Helvanta::PlayFab {

DESCRIBE(PlayerDataProviderBase) { type.Base<Data::DictionaryDataProvider>(); }
DESCRIBE(PlayerDataPlayFabCompressedDataProvider) { type.Base<PlayerDataProviderBase>(); }
DESCRIBE(PlayerDataPlayFabDataProvider) { type.Base<PlayerDataProviderBase>(); }
DESCRIBE(PlayerDataPlayFabTagsCompressedDataProvider) { type.Base<PlayerDataProviderBase>(); }
DESCRIBE(PlayerDataPlayFabTagsCompressedDataConfig) {
    // The tags decide which group records a load looks up and which keys SetString accepts. The
    // size limit is compared with the finished envelope, not with the bare value.
    type.Field("tags", &PlayerDataPlayFabTagsCompressedDataConfig::tags)
        .Field("tagValueSizeLimit", &PlayerDataPlayFabTagsCompressedDataConfig::tagValueSizeLimit);
}

namespace {

using nlohmann::ordered_json;
using Records = std::map<std::string, ::PlayFab::UserDataRecord>;

// Whether the platform's gzip works, asked once per kind of provider.
bool CompressionAvailable(std::optional<bool>& known) {
    if (!known) {
        // A round trip of empty input tries both directions at once. Only the presence of a result
        // counts, so the empty text that comes back is a success.
        known = Compression::Gunzip(Compression::Gzip({})).has_value();
        if (!*known) Log::Warning("Compression not supported on this platform. Disabling compression.");
    }
    return *known;
}

// These live as long as the program and are shared by the instances of a kind, so the warning
// above appears at most once for each of the two.
std::optional<bool> compressedProviderGzip;
std::optional<bool> tagsProviderGzip;

// "True" and "False" in any case, with spaces around; anything else is no flag.
std::optional<bool> Flag(const ordered_json& envelope) {
    // No ENC, or one that is not text, means that there is no envelope. Callers then take the
    // whole text as the data itself.
    const auto found = envelope.find("ENC");
    if (found == envelope.end() || !found->is_string()) return std::nullopt;
    std::string text(Strings::Trim(found->get<std::string>()));
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    // An unknown flag is an error rather than a guess, since Base64 read as plain data would yield
    // nonsense. The load catches it and reports a SerializationError.
    throw DataError("The envelope's ENC is '" + text + "'");
}

// Called only once ENC has been read, so a missing DATA means a broken envelope and not an older
// plain text.
std::string DataOf(const ordered_json& envelope) {
    const auto found = envelope.find("DATA");
    if (found == envelope.end() || !found->is_string()) throw DataError("The envelope has no DATA");
    return found->get<std::string>();
}

}  // namespace

// The family.

std::string PlayerDataProviderBase::PartKey(const std::string& key, std::size_t index) {
    // Numbering starts at 0 and the first piece has no number: a text in three pieces lies under
    // key, key_0 and key_1.
    return Strings::Format("{0}_{1}", key, index);
}

// Counts UTF-16 units in UTF-8 text without converting it. Continuation bytes (binary 10xxxxxx)
// add nothing, and a lead byte from 0xf0 up adds two, for a surrogate pair. The letters a and é
// followed by one emoji take 7 bytes and give 1 + 1 + 2 = 4.
std::size_t PlayerDataProviderBase::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xc0) != 0x80) units += byte >= 0xf0 ? 2 : 1;
    }
    return units;
}

// Cuts UTF-8 text into pieces of at most size UTF-16 units, between characters, so that joining
// them in order restores the text. With size 3, the text of a, b, an emoji and c gives "ab" first,
// because the emoji would bring it to 4 units, then the emoji with c. Empty text gives no pieces.
std::vector<std::string> PlayerDataProviderBase::Split(const std::string& text, std::size_t size) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        std::size_t units = 0;
        while (end < text.size()) {
            const auto lead = static_cast<unsigned char>(text[end]);
            // The lead byte tells how many bytes the character takes; only the four-byte ones need
            // two UTF-16 units.
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
            const std::size_t width = length == 4 ? 2 : 1;
            if (units + width > size) break;
            units += width;
            // A character cut short at the end of the text must not push the end past it.
            end = std::min(text.size(), end + length);
        }
        // When not even one character fits, for instance an emoji with size 1, a single byte is
        // taken. Without this the outer loop would never advance.
        if (end == start) end = std::min(text.size(), start + 1);
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    return pieces;
}

// Wraps the text as ENC and DATA, in that order. The text goes in as a JSON string, so its quotes
// are escaped and the envelope grows beyond the text even without compression.
std::string PlayerDataProviderBase::Envelope(const std::string& text, bool compress, const char*) {
    ordered_json envelope = {{"ENC", "False"}, {"DATA", text}};
    // Empty text stays uncompressed, which also keeps the percentage below from dividing by zero.
    if (compress && !text.empty()) {
        try {
            const std::string packed = Compression::Gzip(text);
            Log::InfoFormat(
                "Compressing request data. Data size after compression is {0}% of original size.",
                fmt::format("{:.0f}", 100.0 * static_cast<double>(packed.size()) / static_cast<double>(text.size())));
            // Gzip output is arbitrary bytes and JSON strings must be valid UTF-8, hence Base64.
            // The plain envelope is replaced only after packing and encoding succeeded, so an
            // exception before that leaves it ready to send.
            envelope = {{"ENC", "True"}, {"DATA", Base64::Encode(packed)}};
        } catch (const std::exception& error) {
            Log::WarningFormat(
                "Exception while compressing request. Will send uncompressed data. For more details see the "
                "exception:\n{0}",
                error.what());
        }
    }
    return envelope.dump();
}

// Bad Base64 skips the unpacking and ends in the same error as a bad gzip stream.
std::string PlayerDataProviderBase::Decompress(const std::string& base64) {
    const std::optional<std::string> packed = Base64::Decode(base64);
    const std::optional<std::string> text = packed ? Compression::Gunzip(*packed) : std::nullopt;
    if (!text) throw DataError("The envelope's DATA is no gzip stream in Base64");
    return *text;
}

std::string PlayerDataProviderBase::DataJson(const std::map<std::string, std::string>& data) {
    return nlohmann::json(data).dump();
}

// Accepts only a flat object of texts, such as {"a":"1"}. One value of another type rejects the
// whole container, so a caller never gets part of it.
std::map<std::string, std::string> PlayerDataProviderBase::ReadDataJson(const std::string& text) {
    if (JsonNestsDeeper(text, MostJsonDepth)) throw DataError("The stored data is nested too deeply");
    // Exceptions are switched off here: malformed text yields a discarded value, which the object
    // check below turns away along with arrays and plain numbers.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) throw DataError("The stored data is no JSON object");
    std::map<std::string, std::string> data;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) throw DataError("The stored value of '" + key + "' is no text");
        data.emplace(key, value.get<std::string>());
    }
    return data;
}

Ref<GameBackend::IGameBackendLoginService> PlayerDataProviderBase::LoginService() {
    // Looked up at first use and kept. While the lookup finds nothing, the next call tries again.
    if (!_loginService) _loginService = Core::GetService<PlayFabLoginService>();
    return _loginService;
}

void PlayerDataProviderBase::Initialize(Data::ResultCallback callback) {
    if (IsInitialized()) {
        Log::WarningFormat("Redundant call to initialization of {0}. Provider already initialized.", LogName());
        return Report(callback, Data::Succeeded());
    }
    // Queued before the check for a running load, so that a second caller is answered together
    // with the first instead of being dropped.
    _initializeCallback.push_back(std::move(callback));
    if (_isInitializing) {
        return Log::WarningFormat("Redundant call to initialization of {0}. Initialization in progress.", LogName());
    }
    _isInitializing = true;
    const Ref<GameBackend::IGameBackendLoginService> login = LoginService();
    // FinishLoading lowers _isInitializing and leaves the provider uninitialised, so a later
    // Initialize can try again.
    if (!login) return FinishLoading(Failure(PlayFabErrorCodes::UserNotLoggedIn, "User is not logged in."));
    if (login->IsLoggedIn()) return OnLoggedIn(login->LastLoginResult());
    const Ref<PlayerDataProviderBase> self(this);
    // The subscription is kept in a member so that OnLoggedIn and Deinitialize can end it.
    _loginSubscription = login->LoginSucceeded().Subscribe([self](const std::shared_ptr<GameBackend::ILoginResult>& r) {
        if (self) self->OnLoggedIn(r);
    });
}

void PlayerDataProviderBase::OnLoggedIn(const std::shared_ptr<GameBackend::ILoginResult>& login) {
    // Dropped first, so that a later login does not load again over data changed in the meantime.
    _loginSubscription = {};
    Log::InfoFormat("{0} {1}. Get files for provider {2}.", LogName(), "LoginSucceeded", DataIdentifier());
    // A provider that says true here, as the entity file ones do, stays marked as initializing
    // until FinishLoading, and further Initialize calls join the queue instead of starting a
    // second load.
    if (!InitializesUntilLoaded()) _isInitializing = false;
    LoadFromLogin(login);
}

// The common end of every load, good or bad. With initializedAnyway the provider counts as
// initialised in spite of the failure, which FinishWithFile uses for a file it cannot parse.
void PlayerDataProviderBase::FinishLoading(const Data::DataResult& result, bool initializedAnyway) {
    _isInitializing = false;
    if (result->IsSuccess() || initializedAnyway) SetInitialized(true);
    // The state is set before the callbacks run, so they see the outcome. The list is emptied
    // first, so a callback that calls Initialize again adds to a fresh list and not to the one
    // being walked.
    for (const Data::ResultCallback& callback : std::exchange(_initializeCallback, {})) Report(callback, result);
}

void PlayerDataProviderBase::Deinitialize() {
    // Without this, a login after the shutdown would still start a load.
    _loginSubscription = {};
    _data.reset();
    DictionaryDataProvider::Deinitialize();
}

// Asks only for a login. Whether data has been loaded is checked when persisting.
void PlayerDataProviderBase::CanSave(Data::ResultCallback callback) {
    const Ref<GameBackend::IGameBackendLoginService> login = LoginService();
    Report(callback, login && login->IsLoggedIn()
                         ? Data::Succeeded()
                         : Failure(PlayFabErrorCodes::UserNotLoggedIn, "User is not logged in."));
}

// This refusal is the default; the entity file providers override it.
void PlayerDataProviderBase::IsProfileEmpty(const std::string&, std::function<void(bool, bool)> callback) {
    Log::Error("Profile not supported");
    if (callback) callback(false, false);
}

std::vector<std::string> PlayerDataProviderBase::GetAllDataKeys() {
    std::vector<std::string> keys;
    if (!_data) {
        Log::WarningFormat("Trying to access data in {0} before it was initialized.", LogName());
        return keys;
    }
    for (const auto& entry : *_data) keys.push_back(entry.first);
    return keys;
}

// An unknown key and an unloaded container both give an empty text; only the latter is logged.
std::string PlayerDataProviderBase::GetString(const std::string& key) {
    if (!_data) {
        Log::WarningFormat("Trying to access data in {0} before it was initialized.", LogName());
        return {};
    }
    const auto found = _data->find(key);
    return found == _data->end() ? std::string() : found->second;
}

// Changes memory only; nothing reaches the service before a persist.
void PlayerDataProviderBase::SetString(const std::string& key, const std::string& value) {
    if (!_data) return Log::WarningFormat("Trying to set data in {0} before it was initialized.", LogName());
    (*_data)[key] = value;
}

void PlayerDataProviderBase::DeleteKey(const std::string& key) {
    if (!_data) return Log::WarningFormat("Trying to modify data in {0} before it was initialized.", LogName());
    _data->erase(key);
}

std::optional<Records> PlayerDataProviderBase::UserData(const std::shared_ptr<GameBackend::ILoginResult>& login) {
    if (!login) return std::nullopt;
    const std::any result = login->GameBackendLoginResult();
    // The pointer form of any_cast gives null for a result of another type instead of throwing.
    // The pointer refers into the local result, so the records are returned by value.
    const auto* playFab = std::any_cast<::PlayFab::LoginResult>(&result);
    if (!playFab || !playFab->InfoResultPayload) return std::nullopt;
    return playFab->InfoResultPayload->UserData;
}

Data::DataResult PlayerDataProviderBase::Failure(const char* code, std::string details,
                                                 std::optional<::PlayFab::PlayFabError> error) {
    return std::make_shared<PlayFabDataOperationResult>(false, code, std::move(details), std::move(error));
}

void PlayerDataProviderBase::InvalidOperation(const Data::ResultCallback& callback) const {
    const std::string message =
        Strings::Format("Trying to access data in {0} before it was initialized.", std::string(LogName()));
    Log::Warning(message);
    Report(callback, Failure(Data::DataErrorCodes::InvalidOperation, message));
}

void PlayerDataProviderBase::LogReceived(const std::string& key, std::size_t length) const {
    Log::InfoFormat("{0} {1}. Received {2} save record for provider {3}. Data size is '{4}'", LogName(),
                    "LoginSucceeded", key, DataIdentifier(), length);
}

// The payload has two meanings: the file's text on success, the error message on failure.
void PlayerDataProviderBase::FinishWithFile(bool success, const std::optional<std::string>& payload) {
    Log::Info(payload ? *payload : std::string());
    if (!success) {
        Log::Error(payload ? *payload : std::string());
        return FinishLoading(Failure(PlayFabErrorCodes::RequestError, payload ? *payload : std::string()));
    }
    Log::InfoFormat("{0} {1}. Received save file for provider {2}. File size is '{3}'", LogName(), "LoginSucceeded",
                    DataIdentifier(), payload ? payload->size() : 0);
    try {
        // No file and an empty file both start an empty container, so a player without a save
        // loads successfully.
        _data = !payload || payload->empty() ? std::map<std::string, std::string>() : ReadDataJson(*payload);
    } catch (const std::exception& error) {
        const std::string message =
            Strings::Format("{0} {1}. Exception during json deserialization of file for provider {2}:\n{3}",
                            std::string(LogName()), "LoginSucceeded", DataIdentifier(), error.what());
        Log::Error(message);
        _data.reset();
        // The provider ends up initialised but without data: another Initialize succeeds at once
        // without loading, while reads and writes only log a warning.
        return FinishLoading(Failure(Data::DataErrorCodes::SerializationError, message), true);
    }
    FinishLoading(Data::Succeeded());
}

void PlayerDataProviderBase::SendUserData(::PlayFab::UpdateUserDataRequest request, Data::ResultCallback callback,
                                          std::function<void(bool)> done) {
    Engine::Get<::PlayFab::PlayFabClient>().UpdateUserData(
        request,
        [callback, done](const ::PlayFab::Empty&) {
            // done runs before the caller's callback, so a provider has settled its own state by
            // the time the caller may persist again.
            if (done) done(true);
            Report(callback, std::make_shared<PlayFabDataOperationResult>(true));
        },
        [callback, done](const ::PlayFab::PlayFabError& error) {
            if (done) done(false);
            Report(callback, Failure(PlayFabErrorCodes::RequestError, error.ErrorMessage, error));
        });
}

// The whole container, compressed.

namespace {

// "CombinedData" and its parts, read in order up to the first missing part. Nothing when "CombinedData" is empty.
std::optional<std::string> WholeContainer(const Records& records,
                                          const std::function<void(const std::string&, std::size_t)>& received) {
    std::string text;
    if (const auto found = records.find(PlayerDataProviderBase::DataFieldName); found != records.end()) {
        received(found->first, found->second.Value.size());
        // An empty first record ends the read, even if numbered parts exist.
        if (found->second.Value.empty()) return std::nullopt;
        text = found->second.Value;
    }
    // Stops at the first gap: with "ab" in the first record, "cd" in part 0 and "ef" in part 2,
    // the result is "abcd".
    for (std::size_t part = 0; part < PlayerDataProviderBase::MaxSplitDataParts; ++part) {
        const auto found = records.find(PlayerDataProviderBase::PartKey(PlayerDataProviderBase::DataFieldName, part));
        if (found == records.end()) break;
        received(found->first, found->second.Value.size());
        text += found->second.Value;
    }
    // Without any of the records this is an empty text, not nothing. LoadWholeContainer takes the
    // former as a new, empty container and the latter as a failure.
    return text;
}

// Names every possible part, stored or not, because a delete does not know how many the last save
// used.
std::vector<std::string> AllWholeContainerKeys() {
    std::vector<std::string> keys{PlayerDataProviderBase::DataFieldName};
    for (std::size_t part = 0; part < PlayerDataProviderBase::MaxSplitDataParts; ++part)
        keys.push_back(PlayerDataProviderBase::PartKey(PlayerDataProviderBase::DataFieldName, part));
    return keys;
}

}  // namespace

::PlayFab::UpdateUserDataRequest PlayerDataPlayFabCompressedDataProvider::RecordsOf(const std::string& text) {
    const std::vector<std::string> pieces = Split(text);
    // The unnumbered record holds one piece in addition to the numbered parts, hence the plus one.
    if (pieces.size() > MaxSplitDataParts + 1)
        throw std::length_error(
            Strings::Format("The data needs {0} records, of which four can be kept", pieces.size()));
    ::PlayFab::UpdateUserDataRequest request;
    // An empty value here would fail the next load. DataJson gives {} for an empty container, so
    // persisting one does not lead to that.
    request.Data[DataFieldName] = pieces.empty() ? std::string() : pieces[0];
    for (std::size_t part = 0; part < MaxSplitDataParts; ++part) {
        if (part + 1 < pieces.size()) {
            request.Data[PartKey(DataFieldName, part)] = pieces[part + 1];
        } else {
            // Parts that a shorter save no longer needs must go in the same request. If a save
            // shrinks from three pieces to two, a part 1 left behind would be appended to the new
            // text at the next load.
            request.KeysToRemove.push_back(PartKey(DataFieldName, part));
        }
    }
    return request;
}

void PlayerDataProviderBase::LoadWholeContainer(const std::shared_ptr<GameBackend::ILoginResult>& login,
                                                const WholeContainerReader& read) {
    const std::optional<Records> records = UserData(login);
    if (!records) return FinishLoading(Failure(PlayFabErrorCodes::UserDataEmpty));
    const std::optional<std::string> text =
        WholeContainer(*records, [this](const std::string& key, std::size_t length) { LogReceived(key, length); });
    if (!text) return FinishLoading(Failure(PlayFabErrorCodes::UserDataRecordEmpty));
    try {
        if (text->empty()) {
            _data.emplace();
        } else if (std::optional<std::map<std::string, std::string>> data = read(*text)) {
            _data = std::move(data);
        }
    } catch (const std::exception& error) {
        // Stays uninitialised, so that nothing is written over the records it could not read.
        Log::ErrorFormat("{0} {1}. The save record of provider {2} cannot be read: {3}", LogName(), "LoginSucceeded",
                         DataIdentifier(), error.what());
        return FinishLoading(Failure(Data::DataErrorCodes::SerializationError, error.what()));
    }
    FinishLoading(Data::Succeeded());
}

void PlayerDataProviderBase::PersistWholeContainer(
    const std::function<::PlayFab::UpdateUserDataRequest(const std::string&)>& records, Data::ResultCallback callback) {
    // Both are needed, as an unreadable file leaves a provider initialised without data.
    if (!_data || !IsInitialized()) return InvalidOperation(callback);
    ::PlayFab::UpdateUserDataRequest request;
    try {
        request = records(DataJson(*_data));
    } catch (const std::length_error& error) {
        Log::Error(error.what());
        return Report(callback, Failure(Data::DataErrorCodes::InvalidOperation, error.what()));
    }
    SendUserData(std::move(request), std::move(callback));
}

// Removes the stored records only; the container in memory keeps its entries.
void PlayerDataProviderBase::DeleteWholeContainer(Data::ResultCallback callback) {
    SendUserData({.KeysToRemove = AllWholeContainerKeys()}, std::move(callback));
}

void PlayerDataPlayFabCompressedDataProvider::LoadFromLogin(const std::shared_ptr<GameBackend::ILoginResult>& login) {
    LoadWholeContainer(login, [](const std::string& text) -> std::optional<std::map<std::string, std::string>> {
        const ordered_json envelope = ordered_json::parse(text);
        const std::optional<bool> compressed = Flag(envelope);
        // Without a flag the text is the container itself, so this provider also reads what
        // PlayerDataPlayFabDataProvider writes.
        if (!compressed) return ReadDataJson(text);
        if (!*compressed) return ReadDataJson(DataOf(envelope));
        if (CompressionAvailable(compressedProviderGzip)) return ReadDataJson(Decompress(DataOf(envelope)));
        Log::Error("Data encrypted when not supported");
        // Nothing leaves _data untouched. While it is unset, PersistWholeContainer answers
        // InvalidOperation, so the records that could not be unpacked are not written over.
        return std::nullopt;
    });
}

void PlayerDataPlayFabCompressedDataProvider::PersistAll(Data::ResultCallback callback) {
    PersistWholeContainer(
        [this](const std::string& json) {
            // The envelope is built first and cut afterwards, so a single piece is not valid JSON
            // and only the joined text can be parsed.
            return RecordsOf(Envelope(json, CompressionAvailable(compressedProviderGzip), LogName()));
        },
        std::move(callback));
}

void PlayerDataPlayFabCompressedDataProvider::DeleteProfileData(const std::string&, Data::ResultCallback callback) {
    DeleteWholeContainer(std::move(callback));
}

// The whole container, as it is.

void PlayerDataPlayFabDataProvider::LoadFromLogin(const std::shared_ptr<GameBackend::ILoginResult>& login) {
    // Expects plain JSON: an envelope would pass as a container with the two entries ENC and DATA.
    LoadWholeContainer(login, [](const std::string& text) { return std::optional(ReadDataJson(text)); });
}

void PlayerDataPlayFabDataProvider::PersistAll(Data::ResultCallback callback) {
    // Sharing RecordsOf gives both whole-container providers the same keys and the same clearing
    // of leftover parts.
    PersistWholeContainer(&PlayerDataPlayFabCompressedDataProvider::RecordsOf, std::move(callback));
}

void PlayerDataPlayFabDataProvider::DeleteProfileData(const std::string&, Data::ResultCallback callback) {
    DeleteWholeContainer(std::move(callback));
}

// One record per group.

const PlayerDataPlayFabTagsCompressedDataConfig& PlayerDataPlayFabTagsCompressedDataProvider::Config() {
    if (!_config) _config = Core::Config().GetConfigNode<PlayerDataPlayFabTagsCompressedDataConfig>();
    // Without the node no group is kept: every store is refused with its error, and nothing is written.
    if (!_config) _config = std::make_shared<PlayerDataPlayFabTagsCompressedDataConfig>();
    return *_config;
}

// The formatter's PushData builds its keys from the same two formats, so an entry of _data has the
// name of its record.
std::string PlayerDataPlayFabTagsCompressedDataProvider::RecordKey(const std::string& tag) const {
    return tag.empty() ? Strings::Format(DataKeyFormat, DataIdentifier())
                       : Strings::Format(DataWithTagKeyFormat, DataIdentifier(), tag);
}

void PlayerDataPlayFabTagsCompressedDataProvider::LoadFromLogin(
    const std::shared_ptr<GameBackend::ILoginResult>& login) {
    const std::optional<Records> records = UserData(login);
    if (!records) return FinishLoading(Failure(PlayFabErrorCodes::UserDataEmpty));
    _data.emplace();
    const bool gzip = CompressionAvailable(tagsProviderGzip);
    std::vector<std::string> keys;
    for (const std::string& tag : Config().tags) keys.push_back(RecordKey(tag));
    std::string defaultKey = RecordKey("");
    // An old whole container among the records raises both flags: the next request deletes it, and
    // until then SetString queues unchanged values too, since the groups may exist nowhere else.
    _deleteDefaultKey = _saveAllTags = records->contains(DataFieldName);
    if (_deleteDefaultKey && !records->contains(defaultKey)) {
        defaultKey = DataFieldName;
        // The old container is read only when there is no default record yet. It goes first
        // because reading it replaces _data entirely, which would wipe out groups read before it,
        // and it takes the place of the default key in the check for empty records.
        keys.insert(keys.begin(), DataFieldName);
    }
    for (const std::string& key : keys) {
        std::string text;
        bool exists = false;
        bool emptyRecord = false;
        if (const auto found = records->find(key); found != records->end()) {
            LogReceived(key, found->second.Value.size());
            exists = true;
            emptyRecord = found->second.Value.empty();
            text = found->second.Value;
        }
        // An empty main record rules out its parts, but a missing one does not: the text may then
        // consist of parts alone.
        for (std::size_t part = 0; !emptyRecord && part < MaxSplitDataParts; ++part) {
            const auto found = records->find(PartKey(key, part));
            if (found == records->end()) break;
            LogReceived(found->first, found->second.Value.size());
            exists = true;
            text += found->second.Value;
        }
        if (text.empty()) {
            // Only an empty default record fails the load. Another group that is empty or absent
            // is passed over.
            if (key == defaultKey && exists) {
                _data.emplace();
                return FinishLoading(Failure(PlayFabErrorCodes::UserDataRecordEmpty));
            }
            continue;
        }
        try {
            // Text that is no JSON object is not an error here; it becomes the group's value as it
            // stands.
            const ordered_json envelope = ordered_json::parse(text, nullptr, false);
            const std::optional<bool> compressed = envelope.is_object() ? Flag(envelope) : std::nullopt;
            if (compressed && *compressed && !gzip) {
                Log::Error("Data encrypted when not supported");
                continue;
            }
            std::string value = !compressed ? text : *compressed ? Decompress(DataOf(envelope)) : DataOf(envelope);
            if (key == DataFieldName) {
                // The old whole container, in whichever of its forms: it is the data that the groups go over.
                _data = ReadDataJson(value);
            } else {
                (*_data)[key] = std::move(value);
            }
        } catch (const std::exception& error) {
            Log::ErrorFormat("{0} {1}. The save record {2} of provider {3} cannot be read: {4}", LogName(),
                             "LoginSucceeded", key, DataIdentifier(), error.what());
            // Groups already read are dropped too, so that a half-read container is not taken for
            // the player's data.
            _data.reset();
            return FinishLoading(Failure(Data::DataErrorCodes::SerializationError, error.what()));
        }
    }
    FinishLoading(Data::Succeeded());
}

void PlayerDataPlayFabTagsCompressedDataProvider::SetString(const std::string& key, const std::string& value) {
    if (!_data) return Log::WarningFormat("Trying to set data in {0} before it was initialized.", LogName());
    // A key already in the queue needs no further check, because PersistAll takes the value from
    // _data when it runs.
    if (std::ranges::find(_keysToSave, key) == _keysToSave.end()) {
        const std::string tag = Data::StringContainerToDictionaryProviderFormatter::TagOfKey(key);
        if (std::ranges::find(Config().tags, tag) == Config().tags.end()) {
            // Returns before the assignment, so a refused key is not kept in memory either.
            return Log::Error("SmartProperty tag: " + tag +
                              " is not defined in PlayerDataPlayFabTagsCompressedDataConfig and will not be saved");
        }
        const auto stored = _data->find(key);
        // Setting "5" over a stored "5" queues nothing, setting "6" queues the key. With
        // _saveAllTags both do, so that unchanged groups are written before the old container
        // goes.
        if (_saveAllTags || stored == _data->end() || stored->second != value) _keysToSave.push_back(key);
    }
    (*_data)[key] = value;
}

void PlayerDataPlayFabTagsCompressedDataProvider::DeleteKey(const std::string& key) {
    // The record stays on the service, and comes back at the next load.
    PlayerDataProviderBase::DeleteKey(key);
}

void PlayerDataPlayFabTagsCompressedDataProvider::DeleteProfileData(const std::string&, Data::ResultCallback callback) {
    Log::Error("Profile not supported");
    Report(callback, std::make_shared<Data::DataOperationResult>(false));
}

void PlayerDataPlayFabTagsCompressedDataProvider::PersistAll(Data::ResultCallback callback) {
    // Data alone is not enough: an empty default record leaves _data set while the load has
    // failed.
    if (!_data || !IsInitialized()) return InvalidOperation(callback);
    // With no key queued no request is made, not even to delete the old container.
    if (_keysToSave.empty()) return Report(callback, Data::Succeeded());
    const bool gzip = CompressionAvailable(tagsProviderGzip);
    // A negative limit becomes 0 before the cast, which would otherwise turn it into a huge
    // number. With 0 every group is refused, as an envelope is never empty.
    const auto limit = static_cast<std::size_t>(std::max(0, Config().tagValueSizeLimit));
    ::PlayFab::UpdateUserDataRequest request;
    for (const std::string& key : _keysToSave) {
        const auto stored = _data->find(key);
        // A key deleted after it was queued has no value left to send.
        if (stored == _data->end()) continue;
        std::string envelope = Envelope(stored->second, gzip, LogName());
        if (Utf16Length(envelope) > limit) {
            const std::string message = Strings::Format("Trying to save key {0} with size more than {1}", key, limit);
            Log::Error(message);
            // One oversized group stops the whole request. The queue has not been emptied yet, so
            // its keys wait for the next persist.
            return Report(callback, Failure(Data::DataErrorCodes::InvalidOperation, message));
        }
        request.Data[key] = std::move(envelope);
    }
    // Deleted in the same request that writes the groups, so the old data does not go before its
    // replacement is sent.
    if (_deleteDefaultKey) request.KeysToRemove.push_back(DataFieldName);
    // Emptied before sending, so that keys changed while the request is under way collect in a new
    // queue.
    std::vector<std::string> sent = std::exchange(_keysToSave, {});
    const Ref<PlayerDataPlayFabTagsCompressedDataProvider> self(this);
    SendUserData(std::move(request), std::move(callback), [self, sent = std::move(sent)](bool succeeded) {
        if (!self) return;
        if (succeeded) {
            // Lowered only on success; after a failure the old container is still due for
            // deletion.
            self->_deleteDefaultKey = self->_saveAllTags = false;
            return;
        }
        // Nothing of it arrived: the keys go back in the queue, ahead of those changed since, and the next persist
        // sends them again rather than report success with nothing sent.
        self->_saveAllTags = true;
        std::vector<std::string> queue = sent;
        // If a and b were sent and b and c have changed since, the queue becomes a, b, c. The
        // value of b is read again at the next persist, so its newer text is sent.
        for (const std::string& key : self->_keysToSave) {
            if (std::ranges::find(queue, key) == queue.end()) queue.push_back(key);
        }
        self->_keysToSave = std::move(queue);
    });
}

}  // namespace Helvanta::PlayFab

namespace Helvanta::Data {

DESCRIBE(StringContainerToDictionaryProviderNoChunkFormatter) { type.Base<DictionaryProviderFormatter>(); }

// Makes one entry of each group, never cutting its text, so a group above the size limit is
// refused at the persist. The empty tag gets the key without a tag.
void StringContainerToDictionaryProviderNoChunkFormatter::PushData(TextEntries dataGroups,
                                                                   const std::string& dataIdentifier) {
    TextEntries entries;
    for (auto& [tag, text] : std::move(dataGroups).Release()) {
        entries.Set(
            tag.empty()
                ? Strings::Format(PlayFab::PlayerDataPlayFabTagsCompressedDataProvider::DataKeyFormat, dataIdentifier)
                : Strings::Format(PlayFab::PlayerDataPlayFabTagsCompressedDataProvider::DataWithTagKeyFormat,
                                  dataIdentifier, tag),
            std::move(text));
    }
    SetAllData(std::move(entries));
}

// The reverse of PushData: the tag is read back from the key, and texts whose keys share a tag are
// joined in the order of the cache.
TextEntries StringContainerToDictionaryProviderNoChunkFormatter::PullData() const {
    TextEntries groups;
    for (const auto& [key, text] : _cache) {
        const std::string tag = StringContainerToDictionaryProviderFormatter::TagOfKey(key);
        const std::string* sofar = groups.Find(tag);
        // sofar points into groups, so the joined text is built as a new string before Set
        // replaces the entry.
        groups.Set(tag, (sofar ? *sofar : std::string()) + text);
    }
    return groups;
}

}  // namespace Helvanta::Data
