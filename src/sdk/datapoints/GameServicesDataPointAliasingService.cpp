/*
 * Ties data points to the player's game-services account and proves that account to the
 * DataPointClient. AuthorizeDataPoints picks the proof by platform: a Game Center signature on
 * Apple's systems, a Google Play server code on the others it supports. Both proofs arrive through
 * a callback and are passed on as named parameters; a refusal on the way goes to the same
 * DataPointCallback as the client's answer. Login and Logout turn the plug-in's events into the
 * events of the base class and one stored callback each.
 */
#include "sdk/datapoints/GameServicesDataPointAliasingService.h"

#include "engine/core/codec/Hash.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/info/ApplicationMetadataService.h"
#include "sdk/core/info/Platform.h"
#include "sdk/gameservices/IGameServicesService.h"

namespace Helvanta::DataPoints::Aliasing {

DESCRIBE(AliasingService) {}
DESCRIBE(GameServicesDataPointAliasingService) {
    type.Base<AliasingService>().FormerName("DataPointProvider.GameServicesDataPointAliasingService");
}

namespace {

using GameServices::IAndroidGameServicesService;
using GameServices::IGameServicesService;

// Looked up anew on each call, so no reference is kept between calls and the result has to be
// tested for null.
Ref<IGameServicesService> Plugin() { return Core::GetService<IGameServicesService>(); }

// The application's identifier in its store, as the platform knows it.
std::string BundleId() {
    const Ref<IApplicationMetadataService> metadata = Core::GetService<IApplicationMetadataService>();
    return metadata ? metadata->StoreApplicationIdentifier() : std::string();
}

// Answers at once, on the caller's stack, so the callback may run before AuthorizeDataPoints has
// returned. An empty callback is ignored.
void Refuse(const DataPointCallback& callback, std::string message) {
    if (callback) callback(DataPointResponse::Failure(AuthorizationFailed, std::move(message)));
}

}  // namespace

// A missing plug-in counts as logged out, which lets the other methods use this one test for both
// cases.
bool GameServicesDataPointAliasingService::IsLoggedIn() const {
    const Ref<IGameServicesService> plugin = Plugin();
    return plugin && plugin->IsLoggedIn();
}

// The platform's number is part of the name: a value of 3 would give game_services_3. Renumbering
// the platforms would therefore change the identifiers.
std::string GameServicesDataPointAliasingService::ServiceIdentifier() const {
    return "game_services_" + std::to_string(Platform::Current());
}

std::optional<std::string> GameServicesDataPointAliasingService::UniqueIdentifier() const {
    // This test also covers the plug-in being absent, which the unguarded call on the next line
    // relies on.
    if (!IsLoggedIn()) return std::nullopt;
    const std::string id = Plugin()->PlayerID();
    // These ids stand for no particular player. Hashing one would give the same alias to everyone
    // who has it, so they count as no identifier.
    if (id.empty() || id == "0" || id == "UnknownID" || id == "Unavailable Player Identification") return std::nullopt;
    return Hash::Md5(id);
}

void GameServicesDataPointAliasingService::AuthorizeDataPoints(DataPointClient& client,
                                                               const std::vector<std::string>& dataPointsIds,
                                                               DataPointCallback callback) {
    const int platform = Platform::Current();
    if (platform == Platform::iOS || platform == Platform::tvOS)
        return AuthorizeWithGameCenter(client, dataPointsIds, std::move(callback));
    // Amazon, Samsung TV and Linux share the Google Play path, so they too need an
    // IAndroidGameServicesService to get any further.
    const bool googlePlay = platform == Platform::Android || platform == Platform::Amazon ||
                            platform == Platform::SamsungTV || platform == Platform::Linux;
    if (!googlePlay)
        return Refuse(callback, "Game Services Data Point Aliasing Service does not support current platform");
    if (!IsLoggedIn()) return Refuse(callback, "User is not logged in to Google Play");
    // Being logged in only proves that the general service exists. The interface that hands out
    // server codes is a separate lookup and is refused separately.
    const Ref<IAndroidGameServicesService> codes = Core::GetService<IAndroidGameServicesService>();
    if (!codes) return Refuse(callback, "User is not logged in to Google Play");
    // The client lives as long as the data-point service, which outlives every request it sends.
    codes->RequestServerSideAccess(true, [&client, dataPointsIds, callback](std::string code) {
        // Runs when the code arrives, possibly after AuthorizeDataPoints has returned, so the ids
        // and the callback are held as copies and not as references to the caller's.
        AuthorizationParameters parameters;
        // An empty code is not refused here: it goes to the client as a Token without a value, and
        // the client gives the answer.
        parameters.emplace_back("Token", code.empty() ? std::nullopt : std::optional(std::move(code)));
        client.LoginWithGooglePlay(dataPointsIds, parameters, callback);
    });
}

void GameServicesDataPointAliasingService::AuthorizeWithGameCenter(DataPointClient& client,
                                                                   const std::vector<std::string>& dataPointsIds,
                                                                   DataPointCallback callback) {
    const Ref<GameServices::IAppleGameServicesService> gameCenter =
        Core::GetService<GameServices::IAppleGameServicesService>();
    if (!IsLoggedIn() || !gameCenter) return Refuse(callback, "User is not logged in to Game Center");
    // Read before the request and captured by value, so the id sent belongs to the player for whom
    // the signature was asked, even if the account changes meanwhile.
    const std::string team = gameCenter->TeamPlayerID();
    gameCenter->FetchGameCenterVerificationSignature(
        [&client, dataPointsIds, callback, team](std::string publicKeyUrl, std::string signature, std::string salt,
                                                 std::string timestamp, std::string errorDescription) {
            // A non-empty description is what marks a failure, and its text becomes the message of
            // the response.
            if (!errorDescription.empty()) return Refuse(callback, std::move(errorDescription));
            // The signature is sent together with the values it came with, unaltered. BundleId is
            // empty when there is no metadata service.
            const AuthorizationParameters parameters = {{"BundleId", BundleId()},
                                                        {"GameCenterId", team},
                                                        {"PublicKeyURL", std::move(publicKeyUrl)},
                                                        {"Signature", std::move(signature)},
                                                        {"Salt", std::move(salt)},
                                                        {"Timestamp", std::move(timestamp)}};
            client.LoginWithGameCenter(dataPointsIds, parameters, callback);
        });
}

void GameServicesDataPointAliasingService::Login(std::function<void(bool success)> callback) {
    _loginCallback = std::move(callback);
    const Ref<IGameServicesService> plugin = Plugin();
    if (!plugin) {
        CallLoginFailedEvent();
        if (auto answer = std::exchange(_loginCallback, nullptr)) answer(false);
        return;
    }
    // Drops the subscriptions of an earlier attempt, so that one plug-in event cannot finish the
    // login twice.
    _loginEvents.Clear();
    const auto finish = [this](bool success) {
        _loginEvents.Clear();
        success ? CallLoginSucceededEvent() : CallLoginFailedEvent();
        // The member is emptied before the call, so a callback that starts another Login can store
        // its own without losing it afterwards.
        if (auto answer = std::exchange(_loginCallback, nullptr)) answer(success);
    };
    _loginEvents += plugin->LogInSuccessful().Subscribe([finish] { finish(true); });
    _loginEvents += plugin->LogInFailed().Subscribe([finish] { finish(false); });
    // Comes after both subscriptions, so an answer raised inside LogIn itself is still heard.
    plugin->LogIn();
}

void GameServicesDataPointAliasingService::Logout(std::function<void()> callback) {
    _logoutCallback = std::move(callback);
    const Ref<IGameServicesService> plugin = Plugin();
    if (!plugin) return;
    _logoutEvent = plugin->LoggedOut().Subscribe([this] {
        _logoutEvent = {};
        CallLoggedOutEvent();
        if (auto answer = std::exchange(_logoutCallback, nullptr)) answer();
    });
    plugin->LogOut();
}

}  // namespace Helvanta::DataPoints::Aliasing
