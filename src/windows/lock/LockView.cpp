#include "windows/lock/LockView.h"

#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/WindowCommands.h"

DESCRIBE(LockView) { type.Base<UIWindow>(); }

void LockView::Lock() { OpenWindowCommand<LockView>().Execute(); }

void LockView::Unlock() {
    // A lock asked for while the last one still faded out waits for its layer; the unlock is meant for it too.
    if (const Ref<CanvasUISystem> ui = Systems::Find<CanvasUISystem>()) ui->DropWaiting(StaticType().Name());
    CloseWindowCommand(StaticType().Name()).Execute();
}
