/*
 * Drives PlayFab logins and account links through a controller whose calls stay open until the
 * test answers them. The configuration creates that controller twice, as the anonymous "Device"
 * and as the default "Games", and both write to one shared script. A test starts a login or link
 * on the service, calls the stored result or error callback, and runs frames until the task
 * completes. The script's list of calls then shows which controller was asked, and in what order.
 */
#include <gmock/gmock.h>

#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/SdkFixture.h"
#include "sdk/core/log/Log.h"
#include "sdk/playfab/PlayFabLoginService.h"

using namespace Helvanta;
using namespace Helvanta::PlayFab;
using testing::ElementsAre;

namespace {

// A login whose calls wait until the test answers them, so that what the base makes of each answer can be watched.
class ScriptedLoginController final : public PlayFabLoginController {
    REFLECTED(ScriptedLoginController);

    struct Calls {
        std::vector<std::string> made;
        std::function<void(const ::PlayFab::LoginResult&)> login;
        std::function<void(const ::PlayFab::PlayFabError&)> loginError;
        std::function<void(const ::PlayFab::Empty&)> link;
        std::function<void(const ::PlayFab::PlayFabError&)> linkError;
    };
    // The service creates the controllers from their type name, so the test holds no instance to
    // read from; the script is kept in the engine instead. It has one slot for each kind of
    // callback, so a later call replaces the callback of an earlier one, whichever controller made
    // it.
    static Calls& Script() { return Engine::Get<Calls>(); }

    GameBackend::BackendLoginType ControllerBackendLoginType() const override {
        return GameBackend::BackendLoginType::GameCenter;
    }
    std::string PlatformUserId() const override { return "g_TEST"; }
    ::PlayFab::LoginIdentityProvider LoginIdentityProvider() const override {
        return ::PlayFab::LoginIdentityProvider::GooglePlay;
    }
    bool IsAvailableToUse() const override { return true; }
    void Login(::PlayFab::PlayFabAuthenticationContext*, ResultCallback<::PlayFab::LoginResult> onResult,
               ErrorCallback onError) override {
        Script().made.push_back("login " + Name());
        Script().login = std::move(onResult);
        Script().loginError = std::move(onError);
    }
    using PlayFabLoginController::Login;
    void Link(bool force, ResultCallback<::PlayFab::Empty> onResult, ErrorCallback onError) override {
        Script().made.push_back(std::string(force ? "force link " : "link ") + Name());
        Script().link = std::move(onResult);
        Script().linkError = std::move(onError);
    }
    // The callbacks are dropped here, so an unlink started through this controller gets no answer.
    void Unlink(ResultCallback<::PlayFab::Empty>, ErrorCallback) override { Script().made.push_back("unlink"); }
    // Both controllers are of the same type. With the name in the key, marking "Games" as linked
    // leaves the flag of "Device" alone.
    std::string GetIsLinkedPropertyKey() const override { return "scripted_linked_" + Name(); }
};

DESCRIBE(ScriptedLoginController) { type.Base<PlayFabLoginController>(); }

constexpr std::string_view TwoControllers = R"({
    "servicesFacade": {"servicesConfig": {"updateHostServiceType": "Helvanta.UpdateHostService"}},
    "core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestProcessor": "Helvanta.ServerTime.SystemClockTimeRequest"},
    "playFabAuth": {
        "anonymousLoginControllerDefinition": {"key": "Device", "type": "ScriptedLoginController"},
        "defaultLoginControllerKey": "Games",
        "loginControllersDefinitions": [{"key": "Games", "type": "ScriptedLoginController"}]
    }
})";

const ::PlayFab::PlayFabError Claimed{.Error = ::PlayFab::PlayFabErrorCode::LinkedAccountAlreadyClaimed,
                                      .ErrorMessage = "claimed"};

class LoginControllerTest : public SdkFixture {
protected:
    LoginControllerTest() {
        // The configuration refers to the controller by its type name, so the type has to be
        // registered before the core starts and creates it.
        TypeRegistry::Current().Add<ScriptedLoginController>();
        ShipConfig(TwoControllers);
        EXPECT_TRUE(StartCore());
        service = Core::GetService<PlayFabLoginService>();
    }

    ScriptedLoginController::Calls& Script() { return ScriptedLoginController::Script(); }
    Ref<PlayFabLoginController> Games() { return service->FindController("Games"); }

    Ref<PlayFabLoginService> service;
};

TEST_F(LoginControllerTest, ALoginInFlightIsJoinedAndMarksTheIdentityLinked) {
    // Neither call has been answered when the second one starts. It joins the first, which is why
    // the script lists a single "login Games" and both tasks end with the same result.
    const auto first = service->LogInAsync("Games");
    const auto second = service->LogInAsync("Games");
    Script().login({.PlayFabId = "A1"});
    // The login ends once the device's link has answered, whatever it says.
    RunFrames();
    EXPECT_FALSE(first.IsCompleted());
    // The device's link is refused, yet the login itself still succeeds: this link decides when
    // the login ends, not how.
    Script().linkError(Claimed);
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));

    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_TRUE(first.Result()->IsSuccessful());
    EXPECT_TRUE(Games()->IsLinked());
    // An account reached without a device of its own gets this one.
    EXPECT_THAT(Script().made, ElementsAre("login Games", "link Device"));
}

TEST_F(LoginControllerTest, AFreshInstallTriesTheDefaultOnceThenTheAnonymousOne) {
    const auto first = service->LogInAsync();
    // No frame runs between the call and this answer. LogInAsync must therefore reach the
    // controller before it returns; otherwise the stored callback would still be empty, and
    // calling it would throw.
    Script().loginError({.Error = ::PlayFab::PlayFabErrorCode::ConnectionError, .ErrorMessage = "down"});
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted(); }));
    EXPECT_EQ(first.Result()->ErrorMessage(), "down");
    EXPECT_FALSE(service->IsLoggedIn());

    // The failed attempt used up the default controller's one try, so the same call without a key
    // now goes to "Device". No "link Device" follows, since that login was made with the device
    // itself.
    const auto second = service->LogInAsync();
    Script().login({.PlayFabId = "A1"});
    ASSERT_TRUE(RunUntil([&] { return second.IsCompleted(); }));
    EXPECT_EQ(service->CurrentLoginControllerKey(), "Device");
    EXPECT_THAT(Script().made, ElementsAre("login Games", "login Device"));
}

// One way to settle a conflict and what must follow from it. The method is held as a member
// pointer, so the loop can call it on whichever conflict the current round raised.
struct Resolution {
    const char* name;
    void (GameBackend::IAccountLinkConflict::*choose)();
    bool restart;
    bool success;
    bool linked;
    std::string linkError;
};

TEST_F(LoginControllerTest, EachResolutionOfAConflictReportsItsStatusBeforeTheLinkEnds) {
    const Resolution resolutions[] = {
        {"alternative", &GameBackend::IAccountLinkConflict::UseAlternativeAccount, true, true, true, ""},
        {"failed", &GameBackend::IAccountLinkConflict::FailConflictResolution, false, false, false,
         "Resolving conflict resolution failed by user."},
        {"external", &GameBackend::IAccountLinkConflict::MarkConflictResolved, false, true, false, ""},
    };
    for (const Resolution& resolution : resolutions) {
        SCOPED_TRACE(resolution.name);
        // The "alternative" round leaves the identity linked. The flag is cleared before each
        // link, so that the last check sees what this round did.
        Games()->SetLinkedState(false);
        RunFrames();
        std::shared_ptr<GameBackend::IAccountLinkConflict> conflict;
        std::vector<std::string> order;
        const auto link = service->LinkAsync(
            [&](std::shared_ptr<GameBackend::IAccountLinkConflict> raised) { conflict = raised; },
            [&](std::shared_ptr<GameBackend::IAccountLinkConflictResolutionStatus> status) {
                order.push_back(std::string("status ") + (status->IsCoreRestartRequired() ? "restart " : "") +
                                (status->IsSuccessful() ? "success" : "failure"));
            });
        // The conflict handler runs inside this call, as the assertion right after it needs the
        // conflict without running a frame. The link's task stays open until one of the
        // resolutions is chosen.
        Script().linkError(Claimed);
        ASSERT_TRUE(conflict);
        // A second link waits for no one while the first waits for its decision.
        const auto refused = service->LinkAsync("Games", nullptr, nullptr);
        ASSERT_TRUE(RunUntil([&] { return refused.IsCompleted(); }));
        EXPECT_FALSE(refused.Result()->IsSuccessful());
        EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("AccountLink already in progress")));

        std::invoke(resolution.choose, *conflict);
        ASSERT_TRUE(RunUntil([&] { return link.IsCompleted(); }));
        // The entry is added once the task is seen to be complete, so a status reported later than
        // that would be missing from the list or stand after "link". For "alternative" the list
        // must read "status restart success", then "link".
        order.push_back("link");
        const std::string status = std::string("status ") + (resolution.restart ? "restart " : "") +
                                   (resolution.success ? "success" : "failure");
        EXPECT_THAT(order, ElementsAre(status, "link"));
        EXPECT_EQ(link.Result()->IsSuccessful(), resolution.linkError.empty());
        EXPECT_EQ(link.Result()->ErrorMessage(), resolution.linkError);
        // Success and the linked flag are separate facts: a conflict settled elsewhere ends the
        // link successfully but leaves the identity unlinked here.
        EXPECT_EQ(Games()->IsLinked(), resolution.linked);
        EXPECT_TRUE(conflict->IsResolved());
    }
}

TEST_F(LoginControllerTest, KeepingTheCurrentAccountTakesTheIdentityOverByForce) {
    std::shared_ptr<GameBackend::IAccountLinkConflict> conflict;
    bool resolved = false;
    const auto link =
        service->LinkAsync([&](std::shared_ptr<GameBackend::IAccountLinkConflict> raised) { conflict = raised; },
                           [&](std::shared_ptr<GameBackend::IAccountLinkConflictResolutionStatus> status) {
                               resolved = status->IsSuccessful() && !status->IsCoreRestartRequired();
                           });
    Script().linkError(Claimed);
    // This choice makes the controller link once more, now with force, and the new request
    // replaces the stored callbacks. The answer on the next line therefore belongs to the forced
    // link and not to the refused one. No restart is needed, because the player stays on the same
    // account.
    conflict->UseCurrentAccount();
    Script().link({});
    ASSERT_TRUE(RunUntil([&] { return link.IsCompleted(); }));
    EXPECT_TRUE(resolved);
    EXPECT_TRUE(link.Result()->IsSuccessful());
    EXPECT_THAT(Script().made, ElementsAre("link Games", "force link Games"));
}

TEST(LoginControllerFacts, RetryWorthCodesAndTheDeviceOfALogin) {
    EXPECT_TRUE(PlayFabLoginController::RetryWorthCode(1123));
    EXPECT_FALSE(PlayFabLoginController::RetryWorthCode(1124));
    EXPECT_TRUE(PlayFabLoginController::RetryWorthCode(1342));

    ::PlayFab::LoginResult login;
    // A login that carries no account info gets a different answer from one whose account info
    // names no device, which gives nullopt. Callers can tell "not known" from "none".
    EXPECT_EQ(PlayFabLoginController::CheckLoginContainDeviceId(&login), "");
    login.InfoResultPayload.emplace().AccountInfo.emplace();
    EXPECT_EQ(PlayFabLoginController::CheckLoginContainDeviceId(&login), std::nullopt);
    login.InfoResultPayload->AccountInfo->AndroidDeviceInfo = ::PlayFab::UserAndroidDeviceInfo{"D1"};
    EXPECT_EQ(PlayFabLoginController::CheckLoginContainDeviceId(&login), "D1");
}

TEST_F(LoginControllerTest, TheLinkedFlagSaysWhetherTheStoreTookIt) {
    std::vector<std::string> heard;
    // An unknown key is refused through the return value and through the callback as well, so a
    // caller that waits for the callback is not left hanging.
    EXPECT_FALSE(service->SetLinkedState("Nobody", true,
                                         [&](bool stored) { heard.push_back("Nobody " + std::to_string(stored)); }));
    EXPECT_TRUE(service->SetLinkedState("Games", true,
                                        [&](bool stored) { heard.push_back("Games " + std::to_string(stored)); }));
    // The callbacks may come on later frames, so the test waits for both before it compares them.
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }));
    EXPECT_THAT(heard, ElementsAre("Nobody 0", "Games 1"));
    EXPECT_TRUE(service->IsLinked("Games"));
}

}  // namespace
