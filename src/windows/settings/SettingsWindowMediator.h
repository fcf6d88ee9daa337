#pragma once

#include "engine/core/async/Task.h"
#include "ui/binding/Mediator.h"
#include "windows/settings/SettingsWindow.h"

// Opens the settings, or closes them if they are on top.
void OpenSettingsWindow();

// Chooses the rows of the settings window, fills them from the game's systems and carries out what the player picks.
class SettingsWindowMediator : public Mediator<MediatorData, SettingsWindow> {
public:
    // The account row's change: signs out when signed in, and in otherwise; also where Invite offers the sign-in.
    static Task<> GameCenterLinkHandler(bool signedIn);

private:
    void AddListeners() override;
    void RemoveListeners() override;

    void ConnectSound();
    void ConnectGraphics();
    Task<> NotificationStatusHandler(bool status);
    void ConnectAccount();
    void ConnectNotch();
    void ConnectLanguage();
    void ConnectButtons();
    void CloseWindowHandler();

    template <class T>
    void On(SettingType type, std::function<void(T)> handler);
    void OnButton(SettingType type, std::function<void()> handler);
};
