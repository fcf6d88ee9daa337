#pragma once

#include "rewards/wheel/WheelOfFortuneConfig.h"
#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

class AStoreItem;
class LocalizedLabel;
class RecurringReward;
class Text;

// Says when the next free spin comes, and goes away by itself when it has come.
class NoFreeSpinsWindow : public UIWindow {
    REFLECTED(NoFreeSpinsWindow);

    void SetCooldownText(const std::string& text);
    void SetWheelType(WheelType type);
    void CloseWindow();

private:
    void AddListeners() override;

    Ref<Button> _closeButton;
    Ref<Button> _okButton;
    Ref<LocalizedLabel> _descriptionText;
    std::string _descriptionKey = "luckywheel_nofreespins_description";
    Color _descriptionTextReplaceColor{1, 0.92156863f, 0.015686275f, 1};
    Ref<Text> _cooldownText;
    Ref<SceneObject> _regularWheelIcon;
    Ref<SceneObject> _vipWheelIcon;
};

struct NoFreeSpinsWindowData : MediatorData {
    WheelType wheelType{};
    // Its price is the countdown.
    std::shared_ptr<AStoreItem> storeItem;
    Ref<RecurringReward> recurringReward;
};

class NoFreeSpinsWindowMediator : public Mediator<NoFreeSpinsWindowData, NoFreeSpinsWindow> {
public:
    using NoFreeSpinsWindowData = ::NoFreeSpinsWindowData;

private:
    void AddListeners() override;
    void SetMediatorData() override;
    void Tick();
};

// "#ffeb04", for a text's COLOR.
std::string HexColor(Color color);
