/*
 * Declares a shop for packs of chips in three layers: the packs, the window that holds them and
 * the buy button, and a mediator that keeps the current choice. A pack announces itself with an
 * event whose ChipsPackData is also what the mediator's SelectPack takes. The window reports a
 * purchase click through an event of its own and leaves the choice to the mediator.
 */
#pragma once

#include <vector>

#include "engine/core/rx/Event.h"
#include "ui/binding/Mediator.h"
#include "ui/window/UIWindow.h"

class AStoreItem;
class LocalizedLabel;
class RectTransform;
class Text;

struct ChipsPackData {
    int id = 0;
    bool instant = false;
};

// One pack of chips in the chips shop; the chosen one grows and pushes its neighbours aside.
class NoTokensWindowPackPrefab : public Component {
    REFLECTED(NoTokensWindowPackPrefab);

    Event<ChipsPackData> OnSelect;

    void SetData(int id, float animationDuration, float animationScale);
    void Select(bool instant);
    void Deselect(int selectedId, bool instant);
    void AnimateOffset(int multiplier, bool instant);

    int Id() const { return _id; }
    float Offset() const { return _offset; }
    // The store's item of that name.
    std::shared_ptr<AStoreItem> InAppPack() const;

private:
    void Awake() override;
    void OnDestroy() override { _disposables.Dispose(); }
    // An instant change is one that takes no time: with the default duration, Seconds(false) is
    // 0.25 and Seconds(true) is 0.
    float Seconds(bool instant) const { return instant ? 0 : _animationDuration; }

    int _id = 0;
    std::string _inAppPack;
    Ref<Button> _button;
    Ref<Text> _priceText;
    Ref<Text> _amountText;
    Ref<SceneObject> _glow;
    float _animationDuration = 0.25f;
    float _animationScale = 1.2f;
    float _startPosition = 0;
    float _offset = 0;
    Ref<RectTransform> _rectTransform;
    DisposableGroup _disposables;
};

// The chips shop.
class NoTokensWindow : public UIWindow {
    REFLECTED(NoTokensWindow);

    Event<> OnBuyButtonClick;
    // Raises the event without a check of its own, so every call counts as a click.
    void OnBuyButtonClickHandler() { OnBuyButtonClick(); }

    float AnimationDuration() const { return _animationDuration; }
    float AnimationScale() const { return _animationScale; }
    // A reference to the window's own list: copy it to keep the packs beyond the window's life.
    const std::vector<Ref<NoTokensWindowPackPrefab>>& ChipsPacks() const { return _chipsPacks; }
    const Ref<NoTokensWindowPackPrefab>& DefaultChipsPackSelected() const { return _defaultChipsPackSelected; }

private:
    void AddListeners() override;

    Ref<Button> _closeButton;
    Ref<Button> _buyButton;
    float _animationDuration = 0.25f;
    float _animationScale = 1.2f;
    std::vector<Ref<NoTokensWindowPackPrefab>> _chipsPacks;
    Ref<NoTokensWindowPackPrefab> _defaultChipsPackSelected;
    Ref<LocalizedLabel> _headerText;
    Ref<LocalizedLabel> _descriptionText;
    std::string _headerKey = "chips_buy_header";
    std::string _headerKey_nochips = "chips_buy_header_nochips";
    std::string _descriptionKey = "chips_buy_description";
    std::string _descriptionKey_nochips = "chips_buy_description_nochips";
};

struct NoTokensWindowData : MediatorData {};

class NoTokensWindowMediator : public Mediator<NoTokensWindowData, NoTokensWindow> {
public:
    using NoTokensWindowData = ::NoTokensWindowData;
    // For tests: the pack that is chosen, or none.
    const Ref<NoTokensWindowPackPrefab>& Selected() const { return _selectedPrefab; }

private:
    void OnRegister() override;
    void AddListeners() override;
    // Forgets the choice along with the listeners, so Selected() gives none afterwards; the list
    // of packs is left as it is.
    void RemoveListeners() override { _selectedPrefab = nullptr; }
    void SelectPack(ChipsPackData data);
    void Buy();

    std::vector<Ref<NoTokensWindowPackPrefab>> _chipsPacks;
    // Null while nothing is chosen, so code that reads it has to allow for that.
    Ref<NoTokensWindowPackPrefab> _selectedPrefab;
};
