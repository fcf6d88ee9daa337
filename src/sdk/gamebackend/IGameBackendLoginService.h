#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/async/Task.h"
#include "engine/core/rx/Event.h"
#include "sdk/core/services/CoreService.h"

// How the game logs in to its backend, links and unlinks identities, and reads the outcomes. It holds no behaviour:
// the account service's login implements it, and the game reaches the login only through it.
namespace Helvanta::GameBackend {

enum class BackendLoginType : int {
    DeviceId = 0,
    AndroidDeviceId = 1,
    IOSDeviceId = 2,
    CustomDeviceId = 3,
    GameCenter = 4,
    AppleAccount = 5,
    GoogleAccount = 6,
    Facebook = 7,
};
std::string_view ToString(BackendLoginType type);

// The backend's own records travel untyped; a caller that needs one casts it to the backend client's record.
class ILoginResult {
public:
    virtual ~ILoginResult() = default;
    virtual bool IsSuccessful() const = 0;
    virtual const std::string& ErrorMessage() const = 0;
    virtual std::any GameBackendLoginResult() const = 0;
    virtual std::any GameBackendLoginError() const = 0;
};

class IAccountLinkResult {
public:
    virtual ~IAccountLinkResult() = default;
    virtual bool IsSuccessful() const = 0;
    virtual const std::string& ErrorMessage() const = 0;
    virtual std::any GameBackendAuthenticationError() const = 0;
};

class IPlayerProfileLoginResult {
public:
    virtual ~IPlayerProfileLoginResult() = default;
    virtual const std::string& DisplayName() const = 0;
    virtual std::any GameBackendPlayerProfile() const = 0;
    virtual std::any GameBackendLoginResult() const = 0;
};

// An identity that another account owns already. The link waits until the caller settles it with one of the four.
class IAccountLinkConflict {
public:
    virtual ~IAccountLinkConflict() = default;
    virtual bool IsResolved() const = 0;
    virtual void UseCurrentAccount() = 0;
    virtual void UseAlternativeAccount() = 0;
    virtual void FailConflictResolution() = 0;
    virtual void MarkConflictResolved() = 0;
    virtual Task<std::shared_ptr<IPlayerProfileLoginResult>> GetCurrentPlayerProfileAsync() = 0;
    virtual Task<std::shared_ptr<IPlayerProfileLoginResult>> GetAlternativePlayerProfileAsync() = 0;
    virtual const std::string& ControllerName() const = 0;
    virtual BackendLoginType ControllerLoginType() const = 0;
};

class IAccountLinkConflictResolutionStatus {
public:
    virtual ~IAccountLinkConflictResolutionStatus() = default;
    virtual bool IsCoreRestartRequired() const = 0;
    virtual bool IsSuccessful() const = 0;
};

using AccountLinkConflictCallback = std::function<void(std::shared_ptr<IAccountLinkConflict>)>;
using AccountLinkConflictResolvedCallback = std::function<void(std::shared_ptr<IAccountLinkConflictResolutionStatus>)>;

// Every asynchronous member completes once, on the main thread, with its result; failures are results.
class IGameBackendLoginService : public virtual ICoreService {
public:
    virtual bool UseDefaultControllerBeforeAnonymous() const = 0;
    virtual void SetUseDefaultControllerBeforeAnonymous(bool value) = 0;
    virtual std::string AnonymousLoginControllerKey() const = 0;
    virtual std::string DefaultLoginControllerKey() const = 0;
    virtual std::string CurrentLoginControllerKey() const = 0;
    virtual std::shared_ptr<ILoginResult> LastLoginResult() const = 0;
    // Raised once per finished login.
    virtual const Event<std::shared_ptr<ILoginResult>>& LoginSucceeded() const = 0;
    virtual const Event<std::shared_ptr<ILoginResult>>& LoginFailed() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual bool IsLoggingIn() const = 0;
    virtual bool IsLinking() const = 0;

    virtual Task<std::shared_ptr<ILoginResult>> LogInAsync() = 0;
    virtual Task<std::shared_ptr<ILoginResult>> LogInAsync(std::string loginControllerKey) = 0;
    virtual Task<std::shared_ptr<IAccountLinkResult>> LinkAsync(AccountLinkConflictCallback accountLinkConflict,
                                                                AccountLinkConflictResolvedCallback resolved) = 0;
    virtual Task<std::shared_ptr<IAccountLinkResult>> LinkAsync(std::string loginControllerKey,
                                                                AccountLinkConflictCallback accountLinkConflict,
                                                                AccountLinkConflictResolvedCallback resolved) = 0;
    virtual Task<std::shared_ptr<IAccountLinkResult>> UnlinkAsync() = 0;
    virtual Task<std::shared_ptr<IAccountLinkResult>> UnlinkAsync(std::string loginControllerKey) = 0;
    virtual bool IsLinked(const std::string& loginControllerKey) = 0;
    virtual Task<bool> MergeAccount(std::string fromAccount, std::string toAccount, std::string controllerName,
                                    BackendLoginType loginType) = 0;
    // False where the flag cannot be kept; the callback hears whether the store took it.
    virtual bool SetLinkedState(const std::string& loginControllerKey, bool linkedState,
                                std::function<void(bool stored)> callback = {}) = 0;
};

}  // namespace Helvanta::GameBackend
