/*
 * Builds the login controllers from configuration and sends login, link and unlink requests to the
 * controller their key names. Initialisation fills the client settings and the key-to-controller
 * map, and later calls look controllers up there. A login without a key waits for the local flags
 * and then chooses a controller. Both login forms meet in LogInWith, which records the current
 * controller, the last result and the logged-in state before it raises an event. Requests that
 * cannot start resolve at once to a failed result.
 */
#include "sdk/playfab/PlayFabLoginService.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/playfab/LocalFlag.h"

namespace Helvanta::PlayFab {

using GameBackend::AccountLinkConflictCallback;
using GameBackend::AccountLinkConflictResolvedCallback;
using GameBackend::IAccountLinkResult;
using GameBackend::ILoginResult;

DESCRIBE(PlayFabLoginControllerDefinition) {
    using Record = PlayFabLoginControllerDefinition;
    type.Field("key", &Record::key)
        .Field("type", &Record::type)
        .Field("loginToAuthenticationService", &Record::loginToAuthenticationService);
}

DESCRIBE(CombinedInfoRequestParams) {
    using Record = CombinedInfoRequestParams;
    type.Field("GetUserAccountInfo", &Record::GetUserAccountInfo)
        .Field("GetUserData", &Record::GetUserData)
        .Field("UserDataKeys", &Record::UserDataKeys)
        .Field("GetPlayerProfile", &Record::GetPlayerProfile);
}

DESCRIBE(PlayFabLoginConfigNode) {
    using Node = PlayFabLoginConfigNode;
    // The default key can come in under two names: "defaultLoginControllerKey", and the shorthand
    // "defaultLoginController", whose string lands in the same member.
    type.Field("loginCombinedInfoRequestParam", &Node::loginCombinedInfoRequestParam)
        .Field("anonymousLoginControllerDefinition", &Node::anonymousLoginControllerDefinition)
        .Field("defaultLoginControllerKey", &Node::defaultLoginControllerKey)
        .Shorthand<std::string>("defaultLoginController",
                                [](Node& node, std::string key) { node.defaultLoginControllerKey = std::move(key); })
        .Field("loginControllersDefinitions", &Node::loginControllersDefinitions)
        .Field("forceGamePlayerId", &Node::forceGamePlayerId)
        .Field("convertGamePlayerIdToTeamPlayerId", &Node::convertGamePlayerIdToTeamPlayerId)
        .Field("isGoogleAccountLinkingSupported", &Node::isGoogleAccountLinkingSupported)
        .Field("unlinkGoogleAccountIfNotSupported", &Node::unlinkGoogleAccountIfNotSupported);
}

DESCRIBE(PlayFabClientConfigNode) {
    type.Field("titleId", &PlayFabClientConfigNode::titleId)
        .Field("timeoutSeconds", &PlayFabClientConfigNode::timeoutSeconds);
}

DESCRIBE(PlayFabLoginService) {}

::PlayFab::GetPlayerCombinedInfoRequestParams CombinedInfoRequestParams::ToRequest() const {
    // A request field that is not named here keeps its default, so a new switch in the
    // configuration has to be added both to the description above and to this list.
    return {.GetUserAccountInfo = GetUserAccountInfo,
            .GetUserData = GetUserData,
            .UserDataKeys = UserDataKeys,
            .GetPlayerProfile = GetPlayerProfile};
}

namespace {

// One text for both the log and the returned result, so the two can be matched.
std::string NotFound(std::string_view key) { return "Login controller '" + std::string(key) + "' not found."; }

// Lets the overloads that are not coroutines answer with a task that is already complete.
template <class Result>
Task<std::shared_ptr<Result>> Done(std::shared_ptr<Result> result) {
    return Task<std::shared_ptr<Result>>::FromResult(std::move(result));
}

// For refusals made by this service itself. No answer from the account service exists then, so the
// code is Unknown and the message carries the reason.
std::shared_ptr<IAccountLinkResult> FailedLink(std::string message) {
    return AccountLinkResult::Failure(
        {.Error = ::PlayFab::PlayFabErrorCode::Unknown, .ErrorMessage = std::move(message)});
}

}  // namespace

// The order matters: CreateController reads _configNode for the combined info parameters, so the
// node has to be stored before the first controller is made.
void PlayFabLoginService::OnInitialize() {
    const auto client = Core::Config().GetConfigNode<PlayFabClientConfigNode>();
    ::PlayFab::PlayFabClient& playFab = Engine::Get<::PlayFab::PlayFabClient>();
    playFab.settings.TitleId = client->titleId;
    // At least one second: a configured 0 or -5 becomes 1, while 30 stays 30.
    playFab.settings.TimeoutSeconds = std::max(1, client->timeoutSeconds);

    _configNode = Core::Config().GetConfigNode<PlayFabLoginConfigNode>();
    // Without an anonymous definition no controller is created, not even the further ones. The map
    // stays empty, so a login without a key ends in RefuseLogin with an empty key in its message.
    if (!_configNode->anonymousLoginControllerDefinition) {
        Log::ErrorFormat(
            "Anonymous login controller is undefined, but it is required that it's defined. It can be defined in "
            "'{0}'.",
            "PlayFabLoginConfigNode");
        return;
    }
    // An unknown type leaves this member null, but the further controllers are still created.
    _anonymousLoginController = CreateController(*_configNode->anonymousLoginControllerDefinition);
    if (_configNode->loginControllersDefinitions) {
        for (const PlayFabLoginControllerDefinition& definition : *_configNode->loginControllersDefinitions)
            CreateController(definition);
    }
}

// Makes a controller by its type name, sets it up and enters it in the map; an unknown type is
// logged and gives null with no entry. A repeated key replaces the earlier map entry, while
// _anonymousLoginController keeps the object it was given.
std::shared_ptr<PlayFabLoginController> PlayFabLoginService::CreateController(
    const PlayFabLoginControllerDefinition& definition) {
    auto controller = Utility::ReflectionUtility::CreateInstance<PlayFabLoginController>(definition.type);
    if (!controller) {
        Log::ErrorFormat("Unable to find type '{0}' for login controller '{1}'.", definition.type, definition.key);
        return nullptr;
    }
    // Stays empty when the configuration has no such block; the controller then gets no parameters
    // at all rather than a set with everything switched off.
    std::optional<::PlayFab::GetPlayerCombinedInfoRequestParams> parameters;
    if (_configNode->loginCombinedInfoRequestParam)
        parameters = _configNode->loginCombinedInfoRequestParam->ToRequest();
    controller->Setup(std::move(parameters), definition.loginToAuthenticationService, definition.key);
    // Entered only after Setup, so a controller found through the map already has its name and
    // parameters.
    _controllers[definition.key] = controller;
    return controller;
}

// Empty when there is no configuration or no anonymous definition. The key comes from the
// definition, so it is given even if its controller could not be created.
std::string PlayFabLoginService::AnonymousLoginControllerKey() const {
    return _configNode && _configNode->anonymousLoginControllerDefinition
               ? _configNode->anonymousLoginControllerDefinition->key
               : std::string();
}

std::string PlayFabLoginService::DefaultLoginControllerKey() const {
    return _configNode ? _configNode->defaultLoginControllerKey : std::string();
}

// Null for an unknown key, the empty key of a missing default included, unless a definition uses
// that very key. Callers check for null before use.
Ref<PlayFabLoginController> PlayFabLoginService::FindController(std::string_view key) const {
    const auto found = _controllers.find(key);
    return found == _controllers.end() ? nullptr : Ref<PlayFabLoginController>(found->second);
}

// None without a login result, and also when the result came without an entity token.
std::optional<::PlayFab::EntityKey> PlayFabLoginService::GetEntityKey() const {
    const ::PlayFab::LoginResult* login = GetLoginResult();
    if (!login || !login->EntityToken) return std::nullopt;
    return login->EntityToken->Entity;
}

// The pointer aims into the optional held by the current controller. Read it at once and do not
// keep it across another login, which may replace or clear that value.
const ::PlayFab::LoginResult* PlayFabLoginService::GetLoginResult() const {
    if (!_currentLoginController || !_currentLoginController->GetLoginResult()) return nullptr;
    return &*_currentLoginController->GetLoginResult();
}

// Chooses in four steps: the first further controller, in configuration order, that is linked and
// available; the anonymous one if linked; the default one, once; the anonymous one again. On a
// fresh install with an available default controller the first call gives the default one. If
// nothing is linked by the next call, that call gives the anonymous one. The choice can set a
// stored flag, so do not call this merely to look.
std::pair<std::string, Ref<PlayFabLoginController>> PlayFabLoginService::ChooseActiveController() {
    if (_configNode && _configNode->loginControllersDefinitions) {
        for (const PlayFabLoginControllerDefinition& definition : *_configNode->loginControllersDefinitions) {
            const Ref<PlayFabLoginController> controller = FindController(definition.key);
            // A linked identity that cannot be used now is passed over, and the next one in the
            // list gets its turn.
            if (controller && controller->IsLinked() && controller->IsAvailableToUse())
                return {definition.key, controller};
        }
    }
    const std::string anonymousKey = AnonymousLoginControllerKey();
    // Comes before the default trial, so a device already linked anonymously goes back to that
    // account instead of being sent to another identity.
    if (_anonymousLoginController && _anonymousLoginController->IsLinked())
        return {anonymousKey, _anonymousLoginController};
    const std::string defaultKey = DefaultLoginControllerKey();
    // The stored flag is tested last, so the trial is used up only when the default controller
    // could really be tried.
    if (const Ref<PlayFabLoginController> fallback = FindController(defaultKey);
        _useDefaultControllerBeforeAnonymous && fallback && !fallback->IsLinked() && fallback->IsAvailableToUse() &&
        !LocalFlag::Get(DefaultOneTimeCheckKey)) {
        // Set before the login starts: an attempt that fails or is broken off counts as the one
        // trial too, and the next choice does not return to the default controller by this path.
        LocalFlag::Set(DefaultOneTimeCheckKey, true);
        return {defaultKey, fallback};
    }
    // The controller is null here if none was created; LogInAsync checks for that.
    return {anonymousKey, _anonymousLoginController};
}

Task<std::shared_ptr<ILoginResult>> PlayFabLoginService::LogInAsync() {
    // The linked flags live in the local container.
    co_await LocalFlag::Ready();
    const auto [key, controller] = ChooseActiveController();
    // Reached when nothing is linked or usable and no anonymous controller exists.
    if (!controller) co_return RefuseLogin(NotFound(key));
    co_return co_await LogInWith(key, controller);
}

// Logs in with the controller the caller names, whether or not it is linked or available; the
// selection order and the one-time trial play no part.
Task<std::shared_ptr<ILoginResult>> PlayFabLoginService::LogInAsync(std::string loginControllerKey) {
    const Ref<PlayFabLoginController> controller = FindController(loginControllerKey);
    if (!controller) {
        Log::Warning(NotFound(loginControllerKey));
        return Done(RefuseLogin(NotFound(loginControllerKey)));
    }
    return LogInWith(std::move(loginControllerKey), controller);
}

// Replaces the last result but raises no event, and leaves the current controller and the
// logged-in flag as they were, because no login ran.
std::shared_ptr<ILoginResult> PlayFabLoginService::RefuseLogin(std::string message) {
    auto refused = std::make_shared<PlayFab::LoginResult>();
    refused->Message = std::move(message);
    _lastLoginResult = refused;
    return refused;
}

// Either joins the login that is running, refuses because another controller is busy, or starts a
// new one. Only a new one changes the current controller and raises an event.
Task<std::shared_ptr<ILoginResult>> PlayFabLoginService::LogInWith(std::string key,
                                                                   Ref<PlayFabLoginController> controller) {
    if (_currentLoginController && _currentLoginController->IsLoggingIn()) {
        if (_currentLoginController == controller) {
            Log::Warning(
                "PlayFab Login Service Login called, while login request already in progress. This is unexpected, "
                "please check your code.");
            // The controller gives a second caller the result of the running login. The first
            // caller updates the state and raises the event, so this path does neither.
            co_return co_await controller->Login();
        }
        const std::string message = Strings::Format(
            "PlayFab Login Service. Failing login request for '{0}' because login is already in progress using "
            "different login controller: '{1}'",
            ::PlayFab::ToString(controller->LoginIdentityProvider()), _currentLoginController->ToString());
        Log::Warning(message);
        co_return RefuseLogin(message);
    }
    Log::InfoFormat("PlayFab Login with '{0}'.", ::PlayFab::ToString(controller->LoginIdentityProvider()));
    // Set before the await: IsLoggingIn and the check above ask the current controller, so a
    // second request arriving meanwhile has to find this one here.
    _currentLoginController = controller;
    _currentLoginControllerKey = key;
    std::shared_ptr<ILoginResult> result = co_await controller->Login();
    // The result and the flag are stored before the event is raised, so handlers that read them
    // see this login. A failed login also clears a flag that an earlier success had set.
    _lastLoginResult = result;
    _isLoggedIn = result->IsSuccessful();
    (_isLoggedIn ? _loginSucceeded : _loginFailed)(result);
    co_return result;
}

Task<std::shared_ptr<IAccountLinkResult>> PlayFabLoginService::LinkAsync(
    AccountLinkConflictCallback accountLinkConflict, AccountLinkConflictResolvedCallback resolved) {
    // Caught here because an empty key would otherwise end as a mere "not found" warning; a
    // missing default is a configuration error and is logged as one.
    if (DefaultLoginControllerKey().empty()) {
        constexpr std::string_view message =
            "Link failed. Default login controller is undefined. Check 'PlayFabLoginConfigNode' to define it.";
        Log::Error(message);
        return Done(FailedLink(std::string(message)));
    }
    return LinkAsync(DefaultLoginControllerKey(), std::move(accountLinkConflict), std::move(resolved));
}

// Refuses an unknown key first and then a second link, whichever controller runs the first.
// Neither refusal calls the conflict callbacks; the caller learns of it from the task.
Task<std::shared_ptr<IAccountLinkResult>> PlayFabLoginService::LinkAsync(
    std::string loginControllerKey, AccountLinkConflictCallback accountLinkConflict,
    AccountLinkConflictResolvedCallback resolved) {
    const Ref<PlayFabLoginController> controller = FindController(loginControllerKey);
    if (!controller) {
        Log::Warning(NotFound(loginControllerKey));
        return Done(FailedLink(NotFound(loginControllerKey)));
    }
    if (_isLinking) {
        constexpr std::string_view message =
            "PlayFab Login Service AccountLink already in progress. Cannot start two account link processes at once.";
        Log::Error(message);
        return Done(FailedLink(std::string(message)));
    }
    return LinkWith(controller, std::move(accountLinkConflict), std::move(resolved));
}

Task<std::shared_ptr<IAccountLinkResult>> PlayFabLoginService::LinkWith(Ref<PlayFabLoginController> controller,
                                                                        AccountLinkConflictCallback accountLinkConflict,
                                                                        AccountLinkConflictResolvedCallback resolved) {
    Log::InfoFormat("PlayFab LinkAccount with '{0}'.", ::PlayFab::ToString(controller->LoginIdentityProvider()));
    _isLinking = true;
    // Clears the flag on every way out of the coroutine, an exception included; otherwise all
    // later links would be refused. While a conflict waits for its resolution the await does not
    // end, so the flag stays up until then.
    const ScopeExit done([this] { _isLinking = false; });
    co_return co_await controller->LinkAccount(std::move(accountLinkConflict), std::move(resolved));
}

Task<std::shared_ptr<IAccountLinkResult>> PlayFabLoginService::UnlinkAsync() {
    if (DefaultLoginControllerKey().empty()) {
        constexpr std::string_view message =
            "Unlink failed. Default login controller is undefined. Check 'PlayFabLoginConfigNode' to define it.";
        Log::Error(message);
        return Done(FailedLink(std::string(message)));
    }
    return UnlinkAsync(DefaultLoginControllerKey());
}

// Does not look at _isLinking; whether an unlink may run beside a link is left to the controller.
Task<std::shared_ptr<IAccountLinkResult>> PlayFabLoginService::UnlinkAsync(std::string loginControllerKey) {
    const Ref<PlayFabLoginController> controller = FindController(loginControllerKey);
    if (!controller) {
        Log::Warning(NotFound(loginControllerKey));
        return Done(FailedLink(NotFound(loginControllerKey)));
    }
    Log::InfoFormat("PlayFab Unlink from '{0}'.", ::PlayFab::ToString(controller->LoginIdentityProvider()));
    // Only converts the task of the concrete result to one of the interface, so no coroutine is
    // needed and no state of this service changes.
    return Task<std::shared_ptr<IAccountLinkResult>>(controller->UnlinkAccount());
}

// False stands for both "not linked" and "no such controller"; only the warning in the log tells
// them apart.
bool PlayFabLoginService::IsLinked(const std::string& loginControllerKey) {
    const Ref<PlayFabLoginController> controller = FindController(loginControllerKey);
    if (!controller) {
        Log::Warning(NotFound(loginControllerKey));
        return false;
    }
    return controller->IsLinked();
}

// The return value is what is known at once, the callback gets the final outcome. An unknown key
// gives false in both.
bool PlayFabLoginService::SetLinkedState(const std::string& loginControllerKey, bool linkedState,
                                         std::function<void(bool stored)> callback) {
    const Ref<PlayFabLoginController> controller = FindController(loginControllerKey);
    if (!controller) {
        Log::Warning(NotFound(loginControllerKey));
        if (callback) callback(false);
        return false;
    }
    Log::InfoFormat("PlayFab SetLinkedState of '{0}' to '{1}'.",
                    ::PlayFab::ToString(controller->LoginIdentityProvider()), linkedState ? "True" : "False");
    // The store writes on a worker and reports on a later frame; what it reports at once is a store that failed.
    const auto stored = std::make_shared<std::optional<bool>>();
    // The shared cell outlives this function, because the callback may run frames after the return
    // below.
    controller->SetLinkedState(linkedState, [stored, callback = std::move(callback)](bool success) {
        *stored = success;
        if (callback) callback(success);
    });
    // An empty cell means that the store has not reported yet, which counts as true. So false is
    // returned only if the callback has already run with false; a failure on a later frame reaches
    // the callback alone.
    return stored->value_or(true);
}

// Has a server function merge the first account into the second and gives true only if it confirms
// that. Login state and linked flags here are not touched.
Task<bool> PlayFabLoginService::MergeAccount(std::string fromAccount, std::string toAccount, std::string controllerName,
                                             GameBackend::BackendLoginType loginType) {
    ::PlayFab::PlayFabClient& client = Engine::Get<::PlayFab::PlayFabClient>();
    const Json parameter = {
        {"AccountFrom", fromAccount},
        {"AccountTo", toAccount},
        {"GameTitleId", client.settings.TitleId},
        {"Reason", "Merge by " + std::string(GameBackend::ToString(loginType)) + " by controller " + controllerName}};
    // Copied into both callbacks, and the copies complete the same task, so whichever one runs
    // ends the await below.
    const TaskCompletionSource<bool> merged;
    client.ExecuteFunction(
        {.FunctionName = std::string(MergeFunctionName), .FunctionParameter = parameter.dump()},
        [merged](const ::PlayFab::ExecuteFunctionResult& result) {
            // No answer, or one without "success", means that nothing was merged.
            bool success = false;
            try {
                const Json answer = ParseJson(result.FunctionResult);
                // Only a real boolean counts: {"success": true} gives true, while {"success":
                // "true"}, an array or a missing field gives false.
                if (answer.is_object() && answer.contains("success") && answer["success"].is_boolean())
                    success = answer["success"].get<bool>();
                if (!success) {
                    // The end iterator stands for "no code", also when the answer is not an
                    // object.
                    const auto code = answer.is_object() ? answer.find("qvErrorCode") : answer.end();
                    // A string code is written as it is, since dump would put quotes around it; a
                    // number such as 7 goes through dump and is logged as 7.
                    Log::Error("Error on player device get Merge result " +
                               (code != answer.end() ? (code->is_string() ? code->get<std::string>() : code->dump())
                                                     : std::string()));
                }
            } catch (const std::exception&) {
                // An answer that is not valid JSON lands here with success still false. The
                // exception must not leave the callback, or the line after this block would not
                // run and the caller would wait on.
                Log::Error("Error on player device get Merge result ");
            }
            merged.TrySetResult(success);
        },
        [merged](const ::PlayFab::PlayFabError&) { merged.TrySetResult(false); });
    co_return co_await merged.GetTask();
}

}  // namespace Helvanta::PlayFab
