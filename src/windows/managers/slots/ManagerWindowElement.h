#pragma once

#include "engine/core/rx/Event.h"
#include "engine/scene/Component.h"
#include "windows/managers/ManagerViewData.h"

class Button;
class Image;
class IRegisteredElement;
class LocalizedLabel;
class ManagerFace;
class Slider;

// One manager inside a window, drawn by the ManagerFace on its object. A button first raises the element's own event,
// for the window around it, and then tells the event bus.
class ManagerWindowElement : public Component {
    REFLECTED(ManagerWindowElement);

    // Null hides the element until it is given a manager again.
    virtual void SetManager(const ManagerViewDataPtr& manager);
    const ManagerViewDataPtr& Manager() const { return _manager; }

    Event<ManagerViewDataPtr> DebugUpgradeClick;
    Event<ManagerViewDataPtr> ManagerDetailsClick;

protected:
    // An override calls these too.
    void Awake() override;
    void OnEnable() override { RegisterElements(); }
    void OnDisable() override;
    virtual void OpenDetails();

    // For Awake. An empty button is skipped, and so is a tap while there is no manager.
    void OnClick(const Ref<Button>& button, std::function<void()> handler);

private:
    void RegisterElements();

    Ref<Button> _debugUpgradeButton;
    Ref<Button> _managerDetailsButton;
    // A manager without a portrait leaves the last one in place.
    Ref<Image> _avatar;
    // The tutorial finds these by the manager's id.
    std::vector<Ref<IRegisteredElement>> _registeredElements;
    ManagerViewDataPtr _manager;
};

// One who could be hired now.
class UnlockedManagerWindowElement : public ManagerWindowElement {
    REFLECTED(UnlockedManagerWindowElement);
};

// One whom a later rank brings.
class LockedManagerWindowElement : public ManagerWindowElement {
    REFLECTED(LockedManagerWindowElement);

    void SetManager(const ManagerViewDataPtr& manager) override;

private:
    Ref<LocalizedLabel> _unlockRankLabel;
};

// Adds the progress towards the next level, and the button that reaches it. Every widget is optional.
class AvailableManagerWindowElement : public ManagerWindowElement {
    REFLECTED(AvailableManagerWindowElement);

    void SetManager(const ManagerViewDataPtr& manager) override;
    bool CanShowManagerUpgrade() const { return _canShowManagerUpgrade; }
    void SetCanShowManagerUpgrade(bool canShow);

    Event<ManagerId> UpgradeManagerClick;

protected:
    void Awake() override;
    virtual std::string ProgressLabelLocKey() const { return "manager_card_copies"; }
    virtual void SetManagerCardsProgress(int progress, int max);
    virtual void SetManagersResearchProgress(int progress, int max);
    // What follows the level that a promotion would reach.
    virtual std::string NextLevelText(const std::string& next) const;

    Ref<Button> _upgradeButton;
    Color _nextBonusTextColor{0.965f, 0.608f, 0.047f, 1};

private:
    void ShowLevel(const ManagerViewData& manager);
    void ShowProgress(const Ref<Slider>& slider, const Ref<LocalizedLabel>& label, int progress, int max) const;
    void Upgrade();

    Ref<LocalizedLabel> _levelLabel;
    Ref<Image> _levelLabelBackground;
    Ref<SceneObject> _upgradeButtonContainer;
    Ref<SceneObject> _cardsProgressIndicatorContent;
    Ref<Slider> _cardsProgressSlider;
    Ref<LocalizedLabel> _cardsProgressLabel;
    Ref<LocalizedLabel> _cardsProgressRemainingLabel;
    Ref<Slider> _researchProgressSlider;
    Ref<LocalizedLabel> _researchProgressLabel;
    bool _canShowManagerUpgrade = true;
};
