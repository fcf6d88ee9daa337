/*
 * Builds a tester panel with three sub-foldouts: login, achievements and rankings. FillContent
 * creates them and subscribes to the service's events, and the events then redraw the login or
 * achievements part in place. Each redraw clears its part and builds it again from the service's
 * current state. The service is looked up anew at each use, and a missing one is tolerated.
 */
#include "sdk/gameservices/GameServicesFoldout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/LinearLayout.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/gameservices/GameServicesConfigNode.h"
#include "sdk/gameservices/IGameServicesService.h"

namespace Helvanta::GameServices {

namespace {

Ref<IGameServicesService> Service() { return Core::GetService<IGameServicesService>(); }
std::shared_ptr<GameServicesConfigNode> Node() { return Core::Config().GetConfigNode<GameServicesConfigNode>(); }

}  // namespace

void GameServicesFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    _login = factory.GetSubFactory("Login");
    // RefreshLogin tests this Ref before it touches _login, because a login event can come after
    // the content is gone.
    _loginNode = &_login->Content();
    // Drops the subscriptions of an earlier filling; otherwise one login event would redraw the
    // part once for each time the panel was filled.
    _subscriptions.Clear();
    if (const Ref<IGameServicesService> service = Service()) {
        _subscriptions += service->LogInSuccessful().Subscribe([this] { RefreshLogin(); });
        _subscriptions += service->LogInFailed().Subscribe([this] { RefreshLogin(); });
        _subscriptions += service->GetAchievementsSuccessful().Subscribe([this] { RefreshAchievements(); });
    }
    RefreshLogin();
    _achievements = factory.GetSubFactory("Achievements");
    _achievementsNode = &_achievements->Content();
    _rankings = factory.GetSubFactory("Rankings");
    // value_or returns a copy of the list, which lives as long as the loop. A configuration
    // without boards gives no buttons.
    for (const GameServicesDataContainer& board :
         Node()->androidLeaderboards.value_or(std::vector<GameServicesDataContainer>{})) {
        // The name is captured by value, since the copied list is gone by the time the button is
        // pressed.
        _rankings->AddButton("Open " + board.Name, [name = board.Name] {
            if (const Ref<IGameServicesService> service = Service()) service->GetWorldRank(name);
        });
    }
}

void GameServicesFoldout::RefreshLogin() {
    // The panel may have been rebuilt, or hidden, since the sign-in began.
    if (!_loginNode) return;
    _login->Clear();
    const Ref<IGameServicesService> service = Service();
    // A missing service shows as logged out, with a Login button that then does nothing.
    const bool loggedIn = service && service->IsLoggedIn();
    if (loggedIn) {
        // The answer comes through the events: a success leads to RefreshAchievements, while a
        // failure has no subscriber here.
        service->GetAchievements();
    } else {
        _login->AddButton("Login", [] {
            if (const Ref<IGameServicesService> signIn = Service()) signIn->LogIn();
        });
    }
    _login->AddLabel(loggedIn ? "Logged in" : "Logged out");
    // Past this point the service is known to exist, because loggedIn is true only with one.
    if (!loggedIn) return;
    _login->AddLabel("Name: " + service->DisplayName());
    _login->AddLabel("PlayerID: " + service->PlayerID());
}

void GameServicesFoldout::RefreshAchievements() {
    const Ref<IGameServicesService> service = Service();
    // The node is tested first, as with the login part. When the player is not signed in, the rows
    // already shown stay as they are.
    if (!_achievementsNode || !service || !service->IsLoggedIn()) return;
    _achievements->Clear();
    for (const GameServicesDataContainer& achievement :
         Node()->androidAchievements.value_or(std::vector<GameServicesDataContainer>{})) {
        const std::string& name = achievement.Name;
        // An entry without a name gets a placeholder label, and the service is not asked about it.
        _achievements->AddLabel(
            name.empty() ? "Null key."
                         : fmt::format("{} Reached: {}", name, service->IsAchievementReached(name) ? "True" : "False"));
        const Ref<SceneObject> row = SceneObject::Create("Row");
        row->AddComponent<RectTransform>()->SetHeight(60);
        row->AddComponent<RowLayout>()->SetAlignment(Anchor::Right);
        // This factory makes buttons for the row alone and lasts for one pass of the loop; the row
        // itself is added to the foldout once its buttons are in.
        const std::unique_ptr<TesterGUI::IElementFactory> buttons = _achievements->GetFactory(*row);
        // Each achievement gets two buttons, one reporting 100 percent and one reporting 0.
        for (const float percent : {100.0f, 0.0f}) {
            buttons->Add(&buttons
                              ->GetButton(fmt::format("Set {}", percent),
                                          [this, name, percent] {
                                              if (const Ref<IGameServicesService> report = Service())
                                                  report->ReportAchievement(name, percent);
                                              // The refresh comes after the report, so that the
                                              // new labels are read from the state that follows
                                              // it. It also clears the list this button stands in.
                                              RefreshAchievements();
                                          })
                              ->Node());
        }
        _achievements->Add(row);
    }
    _achievements->AddButton("ShowAchievements", [] {
        if (const Ref<IGameServicesService> show = Service()) show->ShowAchievements();
    });
    _achievements->AddButton("Reset", [this] {
        if (const Ref<IGameServicesService> reset = Service()) reset->ResetAchievements();
        // Redraws whether or not the service reset anything; the Android service only logs the
        // request.
        RefreshAchievements();
    });
}

}  // namespace Helvanta::GameServices
