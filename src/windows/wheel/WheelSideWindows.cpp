/*
 * Runs the wheel's three side windows: the wait for a free spin, the shop of token packs and the
 * piggy bank. Each pairs a window, which fills labels, plays animations and raises an event per
 * decision, with a mediator that subscribes to those events and acts on the player's data. Token
 * packs work as a group: the mediator numbers them, and choosing one enlarges it and pushes its
 * neighbours aside. The piggy bank goes from filling to bought to collected, and its gold is paid
 * through a contract that a flying animation carries.
 */
#include <fmt/format.h>

#include <cmath>

#include "economy/inventory/AwardEvent.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Math.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/recurring/RecurringReward.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "store/StoreItemSettings.h"
#include "store/items/AStoreItem.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/window/WindowCommands.h"
#include "windows/store/StoreCommands.h"
#include "windows/wheel/NoFreeSpinsWindow.h"
#include "windows/wheel/NoTokensWindow.h"
#include "windows/wheel/PiggyBankWindow.h"
#include "windows/wheel/WheelOfFortuneWindow.h"

// The quoted names are independent of the C++ member names, so a member can be renamed without
// touching its quoted name, but not the other way round for data that uses it.
DESCRIBE(NoFreeSpinsWindow) {
    type.Base<UIWindow>()
        .Field("closeButton", &NoFreeSpinsWindow::_closeButton)
        .Field("okButton", &NoFreeSpinsWindow::_okButton)
        .Field("descriptionText", &NoFreeSpinsWindow::_descriptionText)
        .Field("descriptionKey", &NoFreeSpinsWindow::_descriptionKey)
        .Field("descriptionTextReplaceColor", &NoFreeSpinsWindow::_descriptionTextReplaceColor)
        .Field("cooldownText", &NoFreeSpinsWindow::_cooldownText)
        .Field("regularWheelIcon", &NoFreeSpinsWindow::_regularWheelIcon)
        .Field("vipWheelIcon", &NoFreeSpinsWindow::_vipWheelIcon);
}

DESCRIBE(NoTokensWindowPackPrefab) {
    type.Base<Component>()
        .Field("inAppPack", &NoTokensWindowPackPrefab::_inAppPack)
        .Field("button", &NoTokensWindowPackPrefab::_button)
        .Field("priceText", &NoTokensWindowPackPrefab::_priceText)
        .Field("amountText", &NoTokensWindowPackPrefab::_amountText)
        .Field("glow", &NoTokensWindowPackPrefab::_glow)
        .Field("rectTransform", &NoTokensWindowPackPrefab::_rectTransform);
}

// The header and description keys are not listed, so this description cannot set them and they
// keep the values the class gives them.
DESCRIBE(NoTokensWindow) {
    type.Base<UIWindow>()
        .Field("closeButton", &NoTokensWindow::_closeButton)
        .Field("buyButton", &NoTokensWindow::_buyButton)
        .Field("animationDuration", &NoTokensWindow::_animationDuration)
        .Field("animationScale", &NoTokensWindow::_animationScale)
        .Field("chipsPacks", &NoTokensWindow::_chipsPacks)
        .Field("defaultChipsPackSelected", &NoTokensWindow::_defaultChipsPackSelected)
        .Field("headerText", &NoTokensWindow::_headerText)
        .Field("descriptionText", &NoTokensWindow::_descriptionText);
}

// A plain record without a base, used as the element of separatorValues; ApplyValueMultipliers
// turns its multiplier into a number for the label.
DESCRIBE(PiggyBankWindow::SeparatorValueText) {
    type.Field("valueText", &PiggyBankWindow::SeparatorValueText::valueText)
        .Field("multiplier", &PiggyBankWindow::SeparatorValueText::multiplier);
}

DESCRIBE(PiggyBankWindow) {
    type.Base<UIWindow>()
        .Field("inApp", &PiggyBankWindow::_inApp)
        .Field("closeButton", &PiggyBankWindow::_closeButton)
        .Field("buyButton", &PiggyBankWindow::_buyButton)
        .Field("collectButton", &PiggyBankWindow::_collectButton)
        .Field("progressBar", &PiggyBankWindow::_progressBar)
        .Field("piggyAmountTexts", &PiggyBankWindow::_piggyAmountTexts)
        .Field("inAppPriceText", &PiggyBankWindow::_inAppPriceText)
        .Field("descriptionText", &PiggyBankWindow::_descriptionText)
        .Field("piggyNotBroken", &PiggyBankWindow::_piggyNotBroken)
        .Field("piggyBroken", &PiggyBankWindow::_piggyBroken)
        .Field("notBrokenContainer", &PiggyBankWindow::_notBrokenContainer)
        .Field("brokenContainer", &PiggyBankWindow::_brokenContainer)
        .Field("piggyNotFull", &PiggyBankWindow::_piggyNotFull)
        .Field("piggyFull", &PiggyBankWindow::_piggyFull)
        .Field("cloudsImage", &PiggyBankWindow::_cloudsImage)
        .Field("poofImage", &PiggyBankWindow::_poofImage)
        .Field("hammerImage", &PiggyBankWindow::_hammerImage)
        .Field("descriptionColor", &PiggyBankWindow::_descriptionColor)
        .Field("separatorValues", &PiggyBankWindow::_separatorValues);
}

namespace {

using System = WheelOfFortuneSystem;
using Sound = System::SoundType;

WheelOfFortunePlayerData& PlayerData() { return *GameSettings::GetSetting<WheelOfFortunePlayerData>(); }
// Read from the current wheel at each call, so a changed configuration is picked up the next time
// it is needed.
int PiggyCapacity() { return GameSettings::GetSetting<WheelOfFortuneConfig>()->CurrentWheel.piggyCapacity; }
void SendSound(Sound sound) { EventsManager::SendEvent(System::WheelSoundPlayEvent{.soundType = sound}); }

// Accepts an unset reference, so a layout may leave out any of the optional objects.
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Does nothing when no game flow system is found.
void SaveGame() {
    if (const auto flow = Systems::Find<GameFlowSystem>()) flow->SaveCurrentGameState();
}

}  // namespace

// Formats a colour as #RRGGBB and drops the alpha. Channels are clamped to 0..1 first, so each
// fits two digits, and then rounded: (1, 0.5, 0) gives 255, 128 and 0, hence #FF8000. It stands
// outside the unnamed namespace, so other files can link to it.
std::string HexColor(Color color) {
    const auto byte = [](float channel) {
        return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    return fmt::format("#{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}

// ---- No free spins
// ---------------------------------------------------------------------------------------------------

void NoFreeSpinsWindow::AddListeners() {
    OnClick(_closeButton, [this] { CloseWindow(); });
    OnClick(_okButton, [this] { CloseWindow(); });
    // The colour goes in as the COLOR parameter of the localized text, so translations need not
    // hold a fixed colour.
    if (_descriptionText)
        _descriptionText->SetText(_descriptionKey, {{"COLOR", HexColor(_descriptionTextReplaceColor)}});
}

void NoFreeSpinsWindow::SetCooldownText(const std::string& text) {
    if (_cooldownText) _cooldownText->SetText(text);
}

void NoFreeSpinsWindow::SetWheelType(WheelType type) {
    SetShown(_regularWheelIcon, type == WheelType::Regular);
    SetShown(_vipWheelIcon, type == WheelType::VIP);
}

void NoFreeSpinsWindow::CloseWindow() { CloseWindowCommand(Node()).Execute(); }

void NoFreeSpinsWindowMediator::AddListeners() {
    // Real time keeps the countdown going while the game is paused.
    _disposables += Observables::Interval(1, TimeKind::Real).Subscribe([this] { Tick(); });
}

void NoFreeSpinsWindowMediator::SetMediatorData() {
    // Fills the label at once instead of leaving it until the next tick. For this item the
    // formatted price is the text of the remaining wait.
    if (_data->storeItem) _typedView->SetCooldownText(_data->storeItem->FormattedPrice());
    _typedView->SetWheelType(_data->wheelType);
}

void NoFreeSpinsWindowMediator::Tick() {
    // The timer is started in AddListeners, apart from the data, so a tick must cope with having
    // none.
    if (!_data) return;
    // A free spin has arrived, so there is nothing left to wait for and the window closes itself.
    if (_data->recurringReward && _data->recurringReward->NumberOfRewards().Value() > 0) {
        _typedView->CloseWindow();
        return;
    }
    if (_data->storeItem) _typedView->SetCooldownText(_data->storeItem->FormattedPrice());
}

// ---- Chips
// -----------------------------------------------------------------------------------------------------------

std::shared_ptr<AStoreItem> NoTokensWindowPackPrefab::InAppPack() const {
    // Gives null for an id that the store does not know; Awake then leaves the labels alone and
    // Buy does nothing.
    return StoreItemSettings::Main().FindItem(_inAppPack);
}

void NoTokensWindowPackPrefab::Awake() {
    if (const std::shared_ptr<AStoreItem> item = InAppPack()) {
        if (_amountText) {
            const std::shared_ptr<Reward> reward = item->GetReward();
            // An item without a reward clears the label, so no placeholder text stays behind.
            _amountText->SetText(reward ? reward->RewardDisplayData()->Quantity() : std::string());
        }
        if (_priceText) _priceText->SetText(item->FormattedPrice());
    }
    // The id is read when the button is pressed, not here, so SetData may number the pack after
    // Awake has run.
    if (_button) _disposables += _button->OnClick().Subscribe([this] { OnSelect(ChipsPackData{.id = _id}); });
    // The resting place from which AnimateOffset measures each shift.
    if (_rectTransform) _startPosition = _rectTransform->AnchoredPosition().x;
}

// Gives the pack its number and works out how far its neighbours must move. Scaling about the
// centre adds half of the growth on each side: a width of 200 at scale 1.2 becomes 240, so the
// offset is 20.
void NoTokensWindowPackPrefab::SetData(int id, float animationDuration, float animationScale) {
    _id = id;
    _animationDuration = animationDuration;
    _animationScale = animationScale;
    const float width = _rectTransform ? _rectTransform->GetRect().width : 0;
    _offset = std::abs(width * animationScale - width) / 2;
}

void NoTokensWindowPackPrefab::Select(bool instant) {
    SetShown(_glow, true);
    // Stops a scale still running from an earlier choice, which would otherwise go on pulling
    // against the new one.
    ObjectTweens::Kill(Node());
    if (instant) {
        Node().SetLocalScale(Vector3(_animationScale, _animationScale, 1));
    } else {
        ObjectTweens::Scale(Node(), Vector3(_animationScale, _animationScale, 1), Seconds(instant))
            .SetEase(Ease::OutBack);
    }
    // Drawn above its neighbours.
    Node().SetSiblingIndex(static_cast<int>(Node().Parent()->Children().size()) - 1);
}

// The id of the pack taking over is not needed here; going back to scale 1 is the same whichever
// it is.
void NoTokensWindowPackPrefab::Deselect(int, bool instant) {
    SetShown(_glow, false);
    ObjectTweens::Kill(Node());
    if (instant) {
        Node().SetLocalScale(Vector3(1));
    } else {
        ObjectTweens::Scale(Node(), Vector3(1), Seconds(instant));
    }
}

// Moves the pack sideways by whole offsets: -1 is left, 1 is right and 0 is back to rest. The
// target is measured from the resting place, not the current one, so repeated choices do not add
// up: from 100 with an offset of 20 it is 80, 100 or 120.
void NoTokensWindowPackPrefab::AnimateOffset(int multiplier, bool instant) {
    if (!_rectTransform) return;
    RectTransform& rect = *_rectTransform;
    const Vector2 to{_startPosition + _offset * static_cast<float>(multiplier), rect.AnchoredPosition().y};
    if (instant) {
        rect.SetAnchoredPosition(to);
    } else {
        ObjectTweens::MoveAnchored(rect, to, Seconds(instant)).SetEase(Ease::OutCubic);
    }
}

void NoTokensWindow::AddListeners() {
    OnClick(_closeButton, [this] {
        TriggerClose();
        SendSound(Sound::Popup);
    });
    OnClick(_buyButton, [this] {
        SendSound(Sound::Click);
        OnBuyButtonClickHandler();
    });
    // The wording is chosen once, when the listeners are added, and does not follow later changes
    // of the balance.
    const bool none = PlayerData().TokenCurrency.Value() < 1;
    if (_headerText) _headerText->SetText(none ? _headerKey_nochips : _headerKey);
    if (_descriptionText) _descriptionText->SetText(none ? _descriptionKey_nochips : _descriptionKey);
}

void NoTokensWindowMediator::OnRegister() {
    _chipsPacks = _typedView->ChipsPacks();
    // A pack's id is its position in this list, which SelectPack relies on to index it. Empty
    // entries are skipped but keep their place, so the ids after them still match.
    for (size_t i = 0; i < _chipsPacks.size(); ++i) {
        if (_chipsPacks[i])
            _chipsPacks[i]->SetData(static_cast<int>(i), _typedView->AnimationDuration(), _typedView->AnimationScale());
    }
}

void NoTokensWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    // With no packs there is nothing to buy, but the window can still be closed, because that was
    // wired first.
    if (_chipsPacks.empty()) return;
    _disposables += _typedView->OnBuyButtonClick.Subscribe([this] { Buy(); });
    for (const Ref<NoTokensWindowPackPrefab>& pack : _chipsPacks) {
        if (pack) _disposables += pack->OnSelect.Subscribe([this](ChipsPackData data) { SelectPack(data); });
    }
    // The default pack needs the id it got in OnRegister. It is selected instantly, so the window
    // opens with its layout already settled.
    if (const Ref<NoTokensWindowPackPrefab>& chosen = _typedView->DefaultChipsPackSelected())
        SelectPack({.id = chosen->Id(), .instant = true});
}

// Makes one pack the chosen one. Choosing it again does nothing, and an id outside the list or at
// an empty entry is refused before the current choice is touched.
void NoTokensWindowMediator::SelectPack(ChipsPackData data) {
    if (_selectedPrefab && _selectedPrefab->Id() == data.id) return;
    if (data.id < 0 || data.id >= static_cast<int>(_chipsPacks.size()) || !_chipsPacks[data.id]) return;
    SendSound(Sound::Click);
    if (_selectedPrefab) _selectedPrefab->Deselect(data.id, data.instant);
    _selectedPrefab = _chipsPacks[data.id];
    _selectedPrefab->Select(data.instant);
    for (const Ref<NoTokensWindowPackPrefab>& pack : _chipsPacks) {
        if (!pack) continue;
        // Packs after the chosen one move right, those before it left, and the chosen one returns
        // to rest. With ids 0, 1 and 2 and 1 chosen, the sides are -1, 0 and 1.
        const int side = pack->Id() > data.id ? 1 : pack->Id() < data.id ? -1 : 0;
        pack->AnimateOffset(side, data.instant);
    }
}

void NoTokensWindowMediator::Buy() {
    if (!_selectedPrefab) return;
    const std::shared_ptr<AStoreItem> item = _selectedPrefab->InAppPack();
    if (!item) return;
    // The purchase may finish after this window is gone, so the callback keeps its name and no
    // pointer to the mediator or the view.
    const std::string window = _typedView->Name();
    BuyStoreItem(item, [window] {
        CloseWindowCommand(window).Execute();
        // The row of spins is reset before saving, so that the saved game includes it.
        PlayerData().ResetSpinsInRow();
        SaveGame();
    });
}

// ---- Piggy bank
// ------------------------------------------------------------------------------------------------------

std::shared_ptr<AStoreItem> PiggyBankWindow::InApp() const { return StoreItemSettings::Main().FindItem(_inApp); }

void PiggyBankWindow::AddListeners() {
    OnClick(_closeButton, [this] {
        TriggerClose();
        SendSound(Sound::Popup);
    });
    OnClick(_buyButton, [this] {
        SendSound(Sound::Click);
        OnBuyButtonClick();
    });
    OnClick(_collectButton, [this] {
        SendSound(Sound::Click);
        OnCollectButtonClick();
    });
    if (_inAppPriceText) {
        const std::shared_ptr<AStoreItem> item = InApp();
        _inAppPriceText->SetText(item ? item->FormattedPrice() : std::string());
    }
}

// Reads the progress bar, so SetPiggyAmount must update the bar before asking. Without a bar the
// bank never counts as full.
bool PiggyBankWindow::Full() const { return _progressBar && _progressBar->Value() >= _progressBar->MaxValue(); }

void PiggyBankWindow::SetPiggyAmount(int value) {
    if (_progressBar) {
        // The maximum is kept at 1 or more: with a capacity of 0, an empty bank would otherwise
        // compare 0 with 0 and count as full.
        _progressBar->SetMaxValue(static_cast<float>(std::max(PiggyCapacity(), 1)));
        _progressBar->SetValue(static_cast<float>(value));
    }
    for (const Ref<Text>& label : _piggyAmountTexts) {
        if (label) label->SetText(std::to_string(value));
    }
    // An empty bank cannot be bought.
    if (_buyButton) _buyButton->SetInteractable(value > 0);
    SetShown(_piggyNotFull, !Full());
    SetShown(_piggyFull, Full());
    ShowDescription();
}

// Swaps the buying and the collecting parts and hides the close button while bought gold waits.
// The picture of the bank itself is left to the break animation's methods.
void PiggyBankWindow::SwitchPiggyState(bool bought) {
    _bought = bought;
    SetShown(_notBrokenContainer, !bought);
    if (_closeButton) _closeButton->Node().SetActive(!bought);
    SetShown(_brokenContainer, bought);
    ShowDescription();
}

void PiggyBankWindow::ShowDescription() {
    if (!_descriptionText) return;
    // Bought comes before full, so a full bank that has been paid for asks to be collected and not
    // to be bought. Both the amount and the state affect the choice, and each of their setters
    // therefore calls this.
    const std::string& key = _bought  ? _descriptionKey_collect
                             : Full() ? _descriptionKey_full
                                      : _descriptionKey_notfull;
    _descriptionText->SetText(key, {{"COLOR", HexColor(_descriptionColor)}});
}

// Labels the marks along the bar with their share of the capacity, rounded down: a multiplier of
// 0.25 at a capacity of 150 gives 37.5 and shows 37.
void PiggyBankWindow::ApplyValueMultipliers(int capacity) {
    for (const SeparatorValueText& separator : _separatorValues) {
        if (separator.valueText)
            separator.valueText->SetText(
                std::to_string(static_cast<int>(std::floor(separator.multiplier * static_cast<float>(capacity)))));
    }
}

void PiggyBankWindow::ResetAnimatedElements() {
    for (const Ref<Image>& image : {_cloudsImage, _poofImage, _hammerImage}) {
        if (!image) continue;
        // Running tweens are stopped before the values are reset, or they would overwrite them on
        // the next frame.
        Tweens::Kill(*image);
        ObjectTweens::Kill(*image);
        image->SetAlpha(0);
    }
    // The clouds and the poof grow from nothing, and the hammer starts its swing unrotated, so a
    // replay begins like the first run.
    if (_cloudsImage) _cloudsImage->Node().SetLocalScale(Vector3(0));
    if (_poofImage) _poofImage->Node().SetLocalScale(Vector3(0));
    if (_hammerImage) _hammerImage->Node().SetLocalEulerAngles({0, 0, 0});
}

void PiggyBankWindow::ResetBreakAnimation() {
    SetShown(_piggyNotBroken, true);
    SetShown(_piggyBroken, false);
    ResetAnimatedElements();
}

// Shows the end state of the animation directly, for a bank bought earlier or a layout that lacks
// one of the images.
void PiggyBankWindow::SkipBreakAnimation() {
    SetShown(_piggyNotBroken, false);
    SetShown(_piggyBroken, true);
    ResetAnimatedElements();
}

// Plays the breaking in two nested steps. The hammer swings for 0.2 s, and its end starts the
// clouds and the poof. When the poof has grown for 0.5 s, at 0.7 s in all, the whole bank is
// swapped for the broken one behind it. The poof and the clouds are both gone at about 1.2 s.
void PiggyBankWindow::PlayBreakAnimation() {
    ResetBreakAnimation();
    if (!_cloudsImage || !_poofImage || !_hammerImage) return SkipBreakAnimation();
    Image& hammer = *_hammerImage;
    Image& clouds = *_cloudsImage;
    Image& poof = *_poofImage;
    ObjectTweens::Fade(hammer, 1, 0.2f);
    ObjectTweens::LocalRotate(hammer, {0, 0, -90}, 0.2f)
        .SetEase(Ease::InBack)
        .OnComplete([this, &hammer, &clouds, &poof] {
            SendSound(Sound::Piggy);
            // The three parts last 0.25 + 0.5 + 0.25 = 1 s, the same as the scaling below, so the
            // clouds grow until they have faded out.
            Tweens::Sequence(clouds)
                .Append(ObjectTweens::Fade(clouds, 1, 0.25f))
                .AppendInterval(0.5f)
                .Append(ObjectTweens::Fade(clouds, 0, 0.25f));
            ObjectTweens::Scale(clouds, 1.5f, 1);
            ObjectTweens::Fade(poof, 1, 0.25f);
            ObjectTweens::Scale(poof, 1.75f, 0.5f).SetEase(Ease::OutBack).OnComplete([this, &hammer, &poof] {
                SetShown(_piggyNotBroken, false);
                SetShown(_piggyBroken, true);
                if (_piggyBroken) ObjectTweens::PunchScale(*_piggyBroken, Vector3(0.25f), 0.4f);
                ObjectTweens::Scale(poof, 1, 0.25f);
                ObjectTweens::Fade(poof, 0, 0.5f);
                ObjectTweens::Fade(hammer, 0, 0.2f);
            });
        });
}

void PiggyBankWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables += _typedView->OnBuyButtonClick.Subscribe([this] { Buy(); });
    _disposables += _typedView->OnCollectButtonClick.Subscribe([this] {
        // Collecting comes first, while the window and its data are still in place.
        Collect();
        CloseWindow();
    });
}

void PiggyBankWindowMediator::SetMediatorData() {
    PiggyBankWindow& view = *_typedView;
    _disposables += _data->PiggyAmount.Subscribe([&view](int value) { view.SetPiggyAmount(value); });
    _disposables += _data->PiggyBought.Subscribe([&view](bool bought) { view.SwitchPiggyState(bought); });
    // A bank already bought on opening appears broken without replaying the blow. Otherwise the
    // pictures are put back to whole, whatever an earlier animation left.
    if (_data->PiggyBought.Value()) {
        view.SkipBreakAnimation();
    } else {
        view.ResetBreakAnimation();
    }
    view.ApplyValueMultipliers(PiggyCapacity());
}

void PiggyBankWindowMediator::Buy() {
    const std::shared_ptr<AStoreItem> item = _typedView->InApp();
    if (!item) return;
    // The callback keeps its own reference and checks it, since the window may be gone when the
    // store answers; the reset and the save happen either way.
    const Ref<PiggyBankWindow> view = _typedView;
    BuyStoreItem(item, [view] {
        if (view) view->PlayBreakAnimation();
        PlayerData().ResetSpinsInRow();
        SaveGame();
    });
}

void PiggyBankWindowMediator::Collect() {
    WheelOfFortunePlayerData& player = PlayerData();
    // The bought state is cleared just below, before the gold is paid, so a second press finds it
    // false and cannot create a second contract.
    if (!player.PiggyBought.Value()) return;
    // Read before the contract is made, which keeps this amount; the bank is emptied later, when
    // the contract pays.
    const int gold = player.PiggyAmount.Value();
    player.SetPiggyBoughtState(false);
    player.ResetSpinsInRow();

    // Paid when the gold lands, or by the next save or quit if it never does: the purchase is never lost.
    auto contract = std::make_shared<CurrencyContract<int>>(gold, [](int value) {
        const std::shared_ptr<HardCurrencyReward> reward = HardCurrencyReward::CreateReward(value);
        EventsManager::SendEvent(AwardEvent(*reward, AwardSource::LuckyWheelPiggyBank, AwardPayType::InApp));
        GameSettings::GetSetting<PlayerInventory>()->GainHardCurrency(value, GainType::Earned);
        // The bank is emptied together with the payment and before the save, so the saved game
        // holds both or neither.
        GameSettings::GetSetting<WheelOfFortunePlayerData>()->ResetPiggy();
        SaveGame();
    });
    // Registered before the flight is announced, so the site already holds the contract when a
    // listener starts to play it.
    if (const auto site = Systems::Find<AssemblySiteSystem>()) site->AddContract(contract);
    // The wheel window's mediator listens for this and flies the prize. The gold paid is the sum
    // held by the contract, not the amount given here.
    EventsManager::SendEvent(WheelRewardGainAnimation{.contract = contract,
                                                      .from = ContractTargetType::PiggyBank,
                                                      .to = ContractTargetType::HardCurrency,
                                                      .resourceType = ResourceType::HardCurrency,
                                                      .amount = 15,
                                                      .delay = 0});
}
