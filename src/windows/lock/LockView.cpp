#include "windows/lock/LockView.h"

#include "engine/core/reflection/Describe.h"
#include "ui/window/WindowCommands.h"

DESCRIBE(LockView) { type.Base<UIWindow>(); }

void LockView::Lock() { OpenWindowCommand<LockView>().Execute(); }

void LockView::Unlock() { CloseWindowCommand(StaticType().Name()).Execute(); }
