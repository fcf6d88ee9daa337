#pragma once

#include "engine/ui/UiComponent.h"

// Keeps a rectangle that fills the screen clear of notches and rounded corners.
class SafeAreaFitter : public UiComponent {
  REFLECTED(SafeAreaFitter)

protected:
  void OnEnable() override;
  void Update() override;

private:
  void Apply();
};
