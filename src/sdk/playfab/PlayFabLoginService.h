/*
 * Holds the login state that the plain getters report and the asynchronous calls change. The key
 * map owns the controllers built at initialisation, while callers and the current-login member
 * refer to them through Ref. Before initialisation the configuration is null and the map empty, so
 * key getters give empty strings and look-ups find nothing.
 */
#pragma once

#include <map>

#include "sdk/gamebackend/IGameBackendLoginService.h"
#include "sdk/playfab/PlayFabLoginConfigNode.h"
#include "sdk/playfab/PlayFabLoginController.h"

namespace Helvanta::PlayFab {

// Logs the player in to the account service, links further identities to the account, unlinks them, and merges two
// accounts. Each way of logging in is a controller that "playFabAuth" names by type: the anonymous one that always
// works, further ones in priority order, and perhaps a default one that the game links after its login and that a
// fresh install tries once before the anonymous one. One login and one link run at a time.
class PlayFabLoginService final : public CoreService, public GameBackend::IGameBackendLoginService {
    REFLECTED(PlayFabLoginService);

    // Names the stored flag that the one trial has been used. With another text, existing installs
    // would get a second trial.
    static constexpr std::string_view DefaultOneTimeCheckKey = "PlayFabLoginController_DefaultOneTimeCheck";
    // Has to match the name under which the function is deployed on the server.
    static constexpr std::string_view MergeFunctionName = "MasterAccountsMergeTitle";

    bool UseDefaultControllerBeforeAnonymous() const override { return _useDefaultControllerBeforeAnonymous; }
    // Read when a login without a key chooses its controller, so set it before that call; once the
    // trial flag is stored it changes nothing.
    void SetUseDefaultControllerBeforeAnonymous(bool value) override { _useDefaultControllerBeforeAnonymous = value; }
    std::string AnonymousLoginControllerKey() const override;
    std::string DefaultLoginControllerKey() const override;
    // Set when a login starts, so it also names a controller whose login is running or has failed.
    // Empty before the first one.
    std::string CurrentLoginControllerKey() const override { return _currentLoginControllerKey; }
    // Null until a login has ended or been refused.
    std::shared_ptr<GameBackend::ILoginResult> LastLoginResult() const override { return _lastLoginResult; }
    // A refused request raises neither event, and callers who join a running login cause no second
    // one.
    const Event<std::shared_ptr<GameBackend::ILoginResult>>& LoginSucceeded() const override { return _loginSucceeded; }
    const Event<std::shared_ptr<GameBackend::ILoginResult>>& LoginFailed() const override { return _loginFailed; }
    bool IsLoggedIn() const override { return _isLoggedIn; }
    // Asks the controller, so a login started on it directly counts too.
    bool IsLoggingIn() const override { return _currentLoginController && _currentLoginController->IsLoggingIn(); }
    bool IsLinking() const override { return _isLinking; }

    Task<std::shared_ptr<GameBackend::ILoginResult>> LogInAsync() override;
    Task<std::shared_ptr<GameBackend::ILoginResult>> LogInAsync(std::string loginControllerKey) override;
    Task<std::shared_ptr<GameBackend::IAccountLinkResult>> LinkAsync(
        GameBackend::AccountLinkConflictCallback accountLinkConflict,
        GameBackend::AccountLinkConflictResolvedCallback resolved) override;
    Task<std::shared_ptr<GameBackend::IAccountLinkResult>> LinkAsync(
        std::string loginControllerKey, GameBackend::AccountLinkConflictCallback accountLinkConflict,
        GameBackend::AccountLinkConflictResolvedCallback resolved) override;
    Task<std::shared_ptr<GameBackend::IAccountLinkResult>> UnlinkAsync() override;
    Task<std::shared_ptr<GameBackend::IAccountLinkResult>> UnlinkAsync(std::string loginControllerKey) override;
    bool IsLinked(const std::string& loginControllerKey) override;
    Task<bool> MergeAccount(std::string fromAccount, std::string toAccount, std::string controllerName,
                            GameBackend::BackendLoginType loginType) override;
    // True can mean that the write is still pending; rely on the callback for the outcome.
    bool SetLinkedState(const std::string& loginControllerKey, bool linkedState,
                        std::function<void(bool stored)> callback = {}) override;

    const PlayFabLoginConfigNode* GetConfigNode() const { return _configNode.get(); }
    Ref<PlayFabLoginController> AnonymousLoginController() const { return _anonymousLoginController; }
    Ref<PlayFabLoginController> CurrentLoginController() const { return _currentLoginController; }
    Ref<PlayFabLoginController> FindController(std::string_view key) const;
    // The entity of the current login; none before one.
    std::optional<::PlayFab::EntityKey> GetEntityKey() const;
    // Null before the current controller has a result.
    const ::PlayFab::LoginResult* GetLoginResult() const;

private:
    void OnInitialize() override;
    void OnDeinitialize() override {}

    std::shared_ptr<PlayFabLoginController> CreateController(const PlayFabLoginControllerDefinition& definition);
    std::pair<std::string, Ref<PlayFabLoginController>> ChooseActiveController();
    Task<std::shared_ptr<GameBackend::ILoginResult>> LogInWith(std::string key, Ref<PlayFabLoginController> controller);
    Task<std::shared_ptr<GameBackend::IAccountLinkResult>> LinkWith(
        Ref<PlayFabLoginController> controller, GameBackend::AccountLinkConflictCallback accountLinkConflict,
        GameBackend::AccountLinkConflictResolvedCallback resolved);
    std::shared_ptr<GameBackend::ILoginResult> RefuseLogin(std::string message);

    std::shared_ptr<PlayFabLoginConfigNode> _configNode;
    // Null when the configuration defines none or its type is unknown.
    std::shared_ptr<PlayFabLoginController> _anonymousLoginController;
    // Sorted by key, so the priority of controllers comes from the configuration list and not from
    // here. std::less<> allows look-up by string_view.
    std::map<std::string, std::shared_ptr<PlayFabLoginController>, std::less<>> _controllers;
    Ref<PlayFabLoginController> _currentLoginController;
    std::string _currentLoginControllerKey;
    std::shared_ptr<GameBackend::ILoginResult> _lastLoginResult;
    Event<std::shared_ptr<GameBackend::ILoginResult>> _loginSucceeded;
    Event<std::shared_ptr<GameBackend::ILoginResult>> _loginFailed;
    bool _useDefaultControllerBeforeAnonymous = true;
    // The outcome of the last login that ran, not of refused requests.
    bool _isLoggedIn = false;
    // One flag for the whole service, so links through different controllers exclude each other.
    bool _isLinking = false;
};

}  // namespace Helvanta::PlayFab
