#pragma once

#include "engine/core/Subscription.h"

class SceneObject;
#include "sdk/tester/TesterGUIContracts.h"

namespace Helvanta::GameServices {

// The sign-in state of the platform's game services, with buttons to sign in, to look at and set the achievements and
// to open the boards.
class GameServicesFoldout : public TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "Game Services"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;

private:
    void RefreshLogin();
    void RefreshAchievements();

    // The factory the panel gave goes when the panel is built; these sub-foldouts last as long as the showing.
    std::unique_ptr<TesterGUI::IElementFactory> _login;
    std::unique_ptr<TesterGUI::IElementFactory> _achievements;
    std::unique_ptr<TesterGUI::IElementFactory> _rankings;
    Ref<SceneObject> _loginNode;
    Ref<SceneObject> _achievementsNode;
    DisposableGroup _subscriptions;
};

}  // namespace Helvanta::GameServices
