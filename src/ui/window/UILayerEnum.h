/*
 * Names the layers that windows live on and the stages of their animations, and tells which layers
 * never block.
 */
#pragma once

#include "engine/core/reflection/Enum.h"

enum class UILayerEnum {
    Lock = -1,
    Loading = 0,
    Tutorial = 1,
    Notifications = 2,
    Popups = 3,
    Dialogs = 4,
    TutorialMessages = 5,
    DataConflict = 6,
    LoadingOverlay = 7,
    HUD = 98,
    HUD_Optional = 99,
};
DESCRIBE_ENUM(UILayerEnum, Lock, Loading, Tutorial, Notifications, Popups, Dialogs, TutorialMessages, DataConflict,
              LoadingOverlay, HUD, HUD_Optional);

// Windows on these layers never pause the world's input or hold the camera.
constexpr bool IsNonBlocking(UILayerEnum layer) {
    return layer == UILayerEnum::Notifications || layer == UILayerEnum::TutorialMessages || layer == UILayerEnum::HUD;
}

// Unasigned is the state before the first show or hide; it matches neither early return in
// UIWindow, so that first call runs in full.
enum class UIAnimStatus { Unasigned, Shown, Hidden, Showing, Hiding };
DESCRIBE_ENUM(UIAnimStatus, Unasigned, Shown, Hidden, Showing, Hiding);
