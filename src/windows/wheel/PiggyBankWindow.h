/*
 * Declares the piggy bank's window and the mediator that stands between it and the player's state.
 * The window takes the amount and the bought state through setters and reports its buy and collect
 * buttons as events. Collecting is a static call, so it needs no mediator instance.
 */
#pragma once

#include <vector>

#include "engine/core/rx/Event.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

class AStoreItem;
class Image;
class LocalizedLabel;
class Slider;
class Text;
class WheelOfFortuneWindow;

// The piggy bank: how full it is, breaking it open for money, and collecting its gold.
class PiggyBankWindow : public UIWindow {
    REFLECTED(PiggyBankWindow);

    struct SeparatorValueText {
        REFLECTED_RECORD(SeparatorValueText);
        Ref<Text> valueText;
        // Stays 0 if the description gives no value, and any capacity times that is 0.
        float multiplier = 0;
    };

    Event<> OnBuyButtonClick;
    Event<> OnCollectButtonClick;

    // Virtual, so a derived window can show the amount in its own way.
    virtual void SetPiggyAmount(int value);
    void SwitchPiggyState(bool bought);
    void PlayBreakAnimation();
    void ResetBreakAnimation();
    void SkipBreakAnimation();
    void ApplyValueMultipliers(int capacity);
    // The store's item of that name.
    std::shared_ptr<AStoreItem> InApp() const;
    bool Full() const;

private:
    void AddListeners() override;
    void ResetAnimatedElements();
    void ShowDescription();

    std::string _inApp = "PiggyBank";
    Ref<Button> _closeButton;
    Ref<Button> _buyButton;
    Ref<Button> _collectButton;
    Ref<Slider> _progressBar;
    std::vector<Ref<Text>> _piggyAmountTexts;
    Ref<Text> _inAppPriceText;
    Ref<LocalizedLabel> _descriptionText;
    Ref<SceneObject> _piggyNotBroken;
    Ref<SceneObject> _piggyBroken;
    Ref<SceneObject> _notBrokenContainer;
    Ref<SceneObject> _brokenContainer;
    Ref<SceneObject> _piggyNotFull;
    Ref<SceneObject> _piggyFull;
    Ref<Image> _cloudsImage;
    Ref<Image> _poofImage;
    Ref<Image> _hammerImage;
    std::string _descriptionKey_notfull = "piggybank_notfull";
    std::string _descriptionKey_full = "piggybank_full";
    std::string _descriptionKey_collect = "piggybank_collect";
    // Parts of 255: 0.92156863 is 235 and 0.015686275 is 4, the same colour as #ffeb04.
    Color _descriptionColor{1, 0.92156863f, 0.015686275f, 1};
    std::vector<SeparatorValueText> _separatorValues;
    bool _bought = false;
};

struct PiggyBankWindowData : MediatorData {
    // Read-only on this side: the mediator can follow the amount and the bought state but cannot
    // set them through these.
    ReadOnlyReactiveProperty<int> PiggyAmount;
    ReadOnlyReactiveProperty<bool> PiggyBought;
    // The member takes the name of its type, so within this struct a further use of the type has
    // to be written with :: or class in front.
    Ref<WheelOfFortuneWindow> WheelOfFortuneWindow;
};

class PiggyBankWindowMediator : public Mediator<PiggyBankWindowData, PiggyBankWindow> {
public:
    using PiggyBankWindowData = ::PiggyBankWindowData;
    // Empties the piggy bank into the gold, once the flight arrives, or at the next save, whichever is first.
    static void Collect();

private:
    void AddListeners() override;
    void SetMediatorData() override;
    void Buy();
};
