#pragma once

#include "engine/ui/UiComponent.h"

// Fades, locks or lets the pointer through everything below it. A disabled
// group has no effect.
class CanvasGroup : public UiComponent {
    REFLECTED(CanvasGroup);

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    // Off: controls below ignore the pointer, without greying out.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool Grey() const { return _grey; }
    void SetGrey(bool grey);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _grey = false;
};
